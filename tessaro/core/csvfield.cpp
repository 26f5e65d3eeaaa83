// SPDX-License-Identifier: MIT
#include "core/csvfield.h"

#include <algorithm>

namespace {

// Splits a CSV line into fields and quotes a field for writing. Each pass of the view-based
// SplitCsvLineInto takes one field, a quoted one if FindClosingQuote finds its end, otherwise the
// text up to the next comma. Fields are views into the line where possible; those that must be
// rebuilt go into strings from NewText, which KeepFirst releases for reuse. The overload for
// strings and SplitCsvLine run on top of it and copy the result.
std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text between a field's quotes with each doubled quote read as one; by the time the
// closing quote is found, every quote inside is the first of a doubled pair.
void AppendUnquoted(std::string_view inside, std::string &text)
{
    for (std::size_t p = 0; p < inside.size(); ++p) {
        text += inside[p];
        if (inside[p] == '"')
            ++p;  // the second quote of a doubled pair
    }
}

} // namespace

std::size_t FindClosingQuote(std::string_view text, std::size_t from)
{
    // Two quotes in a row are stepped over as a pair: in a""b" from 0, the quote at 1 is followed
    // by another, so the search resumes at 3 and 4 is returned.
    for (std::size_t p = text.find('"', from); p != std::string_view::npos; p = text.find('"', p + 2)) {
        if (p + 1 == text.size() || text[p + 1] != '"')
            return p;
    }
    return std::string_view::npos;
}

void CsvFields::OwnFirst(std::size_t n)
{
    n = std::min(n, views.size());
    // ownedFields carries over between calls, so a later call copies only the fields not yet
    // owned.
    for (; ownedFields < n; ++ownedFields) {
        std::string &text = NewText();
        text.assign(views[ownedFields]);
        views[ownedFields] = text;
    }
}

void CsvFields::KeepFirst(std::size_t kept)
{
    views.resize(kept);
    ownedFields = std::min(ownedFields, kept);
    // Kept views may point into texts, so its strings are released for reuse only when no field
    // stays.
    if (kept == 0)
        textsUsed = 0;
}

std::string &CsvFields::NewText()
{
    if (textsUsed == texts.size())
        texts.emplace_back();
    std::string &text = texts[textsUsed++];
    text.clear();
    return text;
}

std::optional<OpenQuotedField> SplitCsvLineInto(std::string_view line, CsvFields &fields, std::size_t keptFields)
{
    std::optional<OpenQuotedField> open;
    fields.KeepFirst(keptFields);
    std::vector<std::string_view> &views = fields.views;

    std::size_t pos = 0;
    while (pos <= line.size()) {
        const std::size_t start = pos;
        std::size_t first = start;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        if (first < line.size() && line[first] == '"') {
            const std::size_t close = FindClosingQuote(line, first + 1);
            if (close != std::string_view::npos) {
                std::size_t comma = line.find(',', close + 1);
                if (comma == std::string_view::npos)
                    comma = line.size();
                const std::string_view inside = line.substr(first + 1, close - first - 1);
                const std::string_view tail = TrimRight(line.substr(close + 1, comma - close - 1));
                // A doubled quote or a tail forces a rebuild: "a""b" x becomes a"b x, the tail
                // keeping the blank before it.
                if (tail.empty() && inside.find('"') == std::string_view::npos) {
                    views.push_back(inside);
                } else {
                    std::string &text = fields.NewText();
                    AppendUnquoted(inside, text);
                    text += tail;
                    views.push_back(text);
                }
                pos = comma + 1;
                continue;
            }
            // No closing quote: the field is read as an unquoted one.
            if (!open)
                open = OpenQuotedField{start, views.size()};
        }
        // The search starts again at the field's start, so an unclosed quote does not protect
        // commas: a,"b,c gives a, "b and c, with open at offset 2 and index 1.
        std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
            comma = line.size();
        if (comma > start)
            views.push_back(TrimBlanks(line.substr(start, comma - start)));
        pos = comma + 1;
    }
    return open;
}

std::optional<OpenQuotedField> SplitCsvLineInto(std::string_view line, std::vector<std::string> &fields,
                                                std::size_t keptFields)
{
    CsvFields split;
    std::optional<OpenQuotedField> open = SplitCsvLineInto(line, split);
    fields.resize(keptFields);
    for (std::size_t i = 0; i < split.size(); ++i)
        fields.emplace_back(split[i]);
    // The split into a fresh CsvFields counted from 0: with 3 kept fields, index 1 becomes 4,
    // while offset still refers to line.
    if (open)
        open->index += keptFields;
    return open;
}

std::vector<std::string> SplitCsvLine(std::string_view line)
{
    std::vector<std::string> fields;
    SplitCsvLineInto(line, fields);
    return fields;
}

std::string QuoteCsvField(std::string_view field)
{
    const bool needsQuotes = field.empty() || field.find_first_of(",\"\r\n") != std::string_view::npos ||
                             TrimBlanks(field).size() != field.size();
    if (!needsQuotes)
        return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}
