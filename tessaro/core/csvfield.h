// Fields of one line of a survey CSV file: splitting a line the lenient way the reader
// accepts, and quoting a field so that it reads back unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Blanks, tabs and line-end characters at either end removed.
std::string_view TrimBlanks(std::string_view text);

// Splits one line at commas. An unquoted field that is empty (a run of commas, or a comma
// at either end) is dropped; every other field is trimmed, so a field of blanks stays as
// an empty field. A field whose first non-blank character is a double quote and that has
// a closing quote is read as a quoted field: the text between the quotes is kept as it
// is, commas and line breaks included, and a doubled quote inside stands for one quote. A
// quote with no closing partner is an ordinary character.
std::vector<std::string> SplitCsvLine(std::string_view line);

// A field that opens a quote the line never closes. Such a field runs to the end of the
// line; in a file it may go on over the next lines (a line break inside a quoted value).
struct OpenQuotedField {
    std::size_t offset;  // where the field begins in the text split
    std::size_t index;   // how many fields come before it
};

// The same, filling `fields` and reusing its strings' storage (for reading big files).
// The first `keptFields` entries of `fields` stay and the line's fields follow them, so a
// record can be split again from one of its fields on. Reports the field whose quote is
// left open, if any; `fields` then holds it read the unquoted way.
std::optional<OpenQuotedField> SplitCsvLineInto(std::string_view line, std::vector<std::string> &fields,
                                                std::size_t keptFields = 0);

// Inside a quoted field, from `from` on: the position of the quote that closes it (one
// not doubled), or npos when the text ends first.
std::size_t FindClosingQuote(std::string_view text, std::size_t from);

// The field unchanged when it reads back as itself; otherwise in double quotes with each
// inner quote doubled. Quoting is needed for a comma, a quote, a line break, blanks at
// either end and an empty field, all of which the reader would otherwise change or drop.
std::string QuoteCsvField(std::string_view field);
