// SPDX-License-Identifier: MIT
#include "core/surveycsvwriter.h"

#include "core/csvfield.h"
#include "core/onedecimal.h"
#include "core/surveycsv.h"
#include "core/surveystore.h"

#include <charconv>

namespace {

// The longest sample line: the time, two numbers of up to 11 characters, the squint and
// the seven values, each after its comma, and the line end.
constexpr std::size_t kMaxSampleLineChars = LocalTimeOfDayFormatter::kChars + 2 * (1 + 11) + 2
    + 7 * (1 + kOneDecimalMaxChars) + kCsvLineEnd.size();

// A typical sample line is about 60 characters; one reservation spares most regrowth.
constexpr std::size_t kTypicalSampleLineChars = 64;

// "," and the number in decimal, as "%d" gives it.
char *WriteCsvInteger(char *out, int32_t value)
{
    *out++ = ',';
    return std::to_chars(out, out + 11, value).ptr;
}

}  // namespace

// A line break inside a value is part of the value: it stays as it is, inside the quotes
// the field gets.
void SurveyCsvWriter::AppendParam(std::string &out, const cParam &param)
{
    out += QuoteCsvField(param.key);
    out += ',';
    out += QuoteCsvField(param.value);
    out += kCsvLineEnd;
}

void SurveyCsvWriter::AppendColumnHeader(std::string &out)
{
    out += kCsvLineEnd;
    const char *separator = "";
    for (const char *name : kColumnNames) {
        out += separator;
        out += name;
        separator = ",";
    }
    out += kCsvLineEnd;
}

void SurveyCsvWriter::AppendHead(std::string &out, const std::vector<cParam> &params)
{
    for (const cParam &param : params)
        AppendParam(out, param);
    AppendColumnHeader(out);
}

void SurveyCsvWriter::AppendSample(std::string &out, const cRssi &sample)
{
    char line[kMaxSampleLineChars];
    char *end = times.Write(line, sample.time);
    end = WriteCsvInteger(end, sample.scan);
    end = WriteCsvInteger(end, sample.channel);
    end = WriteCsvInteger(end, kSquint);
    for (double value : sample.rssi) {
        *end++ = ',';
        end = WriteOneDecimal(end, value);
    }
    for (char c : kCsvLineEnd)
        *end++ = c;
    out.append(line, std::size_t(end - line));
}

std::string SurveyCsvText(const SurveyStore &store)
{
    SurveyCsvWriter writer;
    std::string text;
    writer.AppendHead(text, store.GetParams());
    text.reserve(text.size()
                 + store.GetSamples().size() * (kTypicalSampleLineChars + kCsvLineEnd.size()));
    for (const cRssi &sample : store.GetSamples())
        writer.AppendSample(text, sample);
    return text;
}
