// SPDX-License-Identifier: MIT
// Parsing of tessaro-cli's options; every malformed value is a CliUsageError.
#pragma once

#include "clicommand.h"
#include "core/surveysettings.h"

#include <cstdint>
#include <string>
#include <vector>

// A whole decimal number within min..max; what names the option in the error.
long long ParseIntegerOption(const std::string &what, const std::string &text, long long min,
                             long long max);
// "FIRST-LAST" with 1 <= FIRST <= LAST <= 251.
void ParseRangeOption(const std::string &text, int &first, int &last);
// "all" gives -1, "1".."7" give 0..6.
int ParseAntennaOption(const std::string &text);
// "A.B.C.D", each 0..255, or a host name resolved to its IPv4 address; the first octet
// in the most significant byte.
uint32_t ParseIpv4Option(const std::string &text);

// The command's own options followed by --range, --window and --antenna, which every
// command that reads statistics takes, applied to settings; `rangeHelp` says what the
// range limits.
std::vector<cmdline::Option> WithSurveySettingOptions(std::vector<cmdline::Option> options,
                                                      SurveySettingsHolder &settings,
                                                      const std::string &rangeHelp);

// --verbose of a command that reads a survey file: its log rows on standard error.
cmdline::Option VerboseOption(bool &verbose);

// A command's --help text: the usage line, the description with each of its lines
// wrapped as a paragraph within 80 columns, then the options.
std::string CliCommandHelp(const std::string &usage, const std::string &description,
                           const std::vector<cmdline::Option> &options);

// Each line of `text` wrapped at blanks so that no line passes `width` columns.
std::string WrapParagraphs(const std::string &text, std::size_t width = 80);

// Handles --help and --version as a command asked for them; true when one was, and the
// command should then end with status 0.
bool AnswerHelpOrVersion(cmdline::Request request, const std::string &help);
