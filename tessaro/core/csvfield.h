// SPDX-License-Identifier: MIT
// Fields of one line of a survey CSV file: splitting a line the lenient way the reader
// accepts, and quoting a field so that it reads back unchanged.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Blanks, tabs and line-end characters: what trimming removes and what numbers may start with.
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Blanks at either end removed.
inline std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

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

// The fields of a split, without a copy where it can be helped: a field is a view into
// the text split unless it had to be rebuilt (a quoted field with a doubled quote or text
// after its closing quote), and then a view into storage of its own, reused by the next
// split. The views into the text are valid while the text is.
class CsvFields {
public:
    std::size_t size() const { return views.size(); }
    bool empty() const { return views.empty(); }
    std::string_view operator[](std::size_t i) const { return views[i]; }

    // Gives the first n fields storage of their own, so that they stay valid when the text
    // they were split from changes or goes (a record that goes on over the next lines).
    void OwnFirst(std::size_t n);

private:
    friend std::optional<OpenQuotedField> SplitCsvLineInto(std::string_view, CsvFields &, std::size_t);
    // Drops the fields from `kept` on; storage still used by the first `kept` stays.
    void KeepFirst(std::size_t kept);
    // Empty storage for one more field; stays in place until the next split that keeps none.
    std::string &NewText();

    std::vector<std::string_view> views;
    std::deque<std::string> texts;  // a deque: its strings never move as it grows
    std::size_t textsUsed = 0;
    std::size_t ownedFields = 0;  // the first this many views point into texts
};

// The same, filling `fields`. The first `keptFields` entries of `fields` stay and the
// line's fields follow them, so a record can be split again from one of its fields on
// (OwnFirst them when the text they came from changes in between). Reports the field whose quote is left open, if any; `fields` then holds it read the
// unquoted way.
std::optional<OpenQuotedField> SplitCsvLineInto(std::string_view line, CsvFields &fields,
                                                std::size_t keptFields = 0);
// The same into strings of their own.
std::optional<OpenQuotedField> SplitCsvLineInto(std::string_view line, std::vector<std::string> &fields,
                                                std::size_t keptFields = 0);

// Inside a quoted field, from `from` on: the position of the quote that closes it (one
// not doubled), or npos when the text ends first.
std::size_t FindClosingQuote(std::string_view text, std::size_t from);

// The field unchanged when it reads back as itself; otherwise in double quotes with each
// inner quote doubled. Quoting is needed for a comma, a quote, a line break, blanks at
// either end and an empty field, all of which the reader would otherwise change or drop.
std::string QuoteCsvField(std::string_view field);
