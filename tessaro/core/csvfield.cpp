#include "core/csvfield.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads a quoted field whose opening quote is at `open`. Returns the position just after
// the closing quote, or npos when there is none (the quote is then an ordinary character).
std::size_t ReadQuoted(std::string_view line, std::size_t open, std::string &content)
{
    const std::size_t close = FindClosingQuote(line, open + 1);
    if (close == std::string_view::npos)
        return close;
    content.clear();
    for (std::size_t p = open + 1; p < close; ++p) {
        content += line[p];
        if (line[p] == '"')
            ++p;  // the second quote of a doubled pair
    }
    return close + 1;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return TrimRight(text);
}

std::size_t FindClosingQuote(std::string_view text, std::size_t from)
{
    for (std::size_t p = text.find('"', from); p != std::string_view::npos; p = text.find('"', p + 2)) {
        if (p + 1 == text.size() || text[p + 1] != '"')
            return p;
    }
    return std::string_view::npos;
}

std::optional<OpenQuotedField> SplitCsvLineInto(std::string_view line, std::vector<std::string> &fields,
                                                std::size_t keptFields)
{
    std::optional<OpenQuotedField> open;
    if (fields.size() < keptFields)
        fields.resize(keptFields);
    std::size_t count = keptFields;
    auto nextField = [&]() -> std::string & {
        if (count == fields.size())
            fields.emplace_back();
        return fields[count++];
    };

    std::size_t pos = 0;
    while (pos <= line.size()) {
        const std::size_t start = pos;
        std::size_t first = start;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        if (first < line.size() && line[first] == '"') {
            std::string &field = nextField();
            const std::size_t afterQuote = ReadQuoted(line, first, field);
            if (afterQuote != std::string_view::npos) {
                std::size_t comma = line.find(',', afterQuote);
                if (comma == std::string_view::npos)
                    comma = line.size();
                field += TrimRight(line.substr(afterQuote, comma - afterQuote));
                pos = comma + 1;
                continue;
            }
            --count;  // no closing quote: read the field as an unquoted one
            if (!open)
                open = OpenQuotedField{start, count};
        }
        std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
            comma = line.size();
        if (comma > start)
            nextField() = TrimBlanks(line.substr(start, comma - start));
        pos = comma + 1;
    }
    fields.resize(count);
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
