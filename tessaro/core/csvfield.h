// Fields of one line of a survey CSV file: splitting a line the lenient way the reader
// accepts, and quoting a field so that it reads back unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Blanks, tabs and line-end characters at either end removed.
std::string_view TrimBlanks(std::string_view text);

// Splits one line at commas. An unquoted field that is empty (a run of commas, or a comma
// at either end) is dropped; every other field is trimmed, so a field of blanks stays as
// an empty field. A field whose first non-blank character is a double quote and that has
// a closing quote is read as a quoted field: the text between the quotes is kept as it
// is, commas included, and a doubled quote inside stands for one quote. A quote with no
// closing partner is an ordinary character.
std::vector<std::string> SplitCsvLine(std::string_view line);

// The same, filling `fields` and reusing its strings' storage (for reading big files).
void SplitCsvLineInto(std::string_view line, std::vector<std::string> &fields);

// The field unchanged when it reads back as itself; otherwise in double quotes with each
// inner quote doubled. Quoting is needed for a comma, a quote, blanks at either end and
// an empty field, all of which the splitter would otherwise change or drop.
std::string QuoteCsvField(std::string_view field);
