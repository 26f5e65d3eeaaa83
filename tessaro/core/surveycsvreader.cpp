// SPDX-License-Identifier: MIT
#include "core/surveycsvreader.h"

#include "core/csvfield.h"
#include "core/displaytext.h"
#include "core/lenientnumbers.h"
#include "core/linereader.h"
#include "core/plainsampleline.h"
#include "core/surveycsv.h"
#include "core/timeofday.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string AtLine(int lineNumber)
{
    return " at line " + std::to_string(lineNumber);
}

// A field named in an error text: escaped, so that a NUL or a line break in it cannot
// cut the text short or end its row.
std::string Quoted(std::string_view field)
{
    // Appended to "(" rather than "(" + text: GCC 12 at -O3 reports a false -Wrestrict
    // overlap for a literal put in front of a temporary string (GCC bug 105329).
    std::string quoted = "(";
    quoted += EscapeControlCharacters(field);
    quoted += ')';
    return quoted;
}

// The per-line rules: parameters and the header first, then one sample per line. Before
// the header a quoted field may hold line breaks: its record then goes on over the next
// lines, bounded like a single line.
class SurveyCsvLines {
public:
    explicit SurveyCsvLines(SurveyStore &s) : store(s) {}

    // Takes one line as read (untrimmed); false with `error` set when it fails the read.
    bool Take(std::string_view rawLine, int lineNumber, std::string &error)
    {
        if (openField)
            return ContinueRecord(rawLine, lineNumber, error);
        const std::string_view line = TrimBlanks(rawLine);
        if (line.empty())
            return true;
        if (inData && ReadPlainSampleLine(line, plainSample)) {
            StorePlainSample();
            return true;
        }
        openField = SplitCsvLineInto(line, fields);
        if (openField && !inData) {
            fields.OwnFirst(openField->index);  // the line's buffer is reused for the next one
            // Kept up to the raw line's end: blanks and a CR there belong to the open value.
            record.assign(line.data(), std::size_t(rawLine.data() + rawLine.size() - line.data()));
            openedAt = lineNumber;
            return true;
        }
        openField.reset();  // a sample line is never continued
        return inData ? TakeSample(lineNumber, error) : TakeParameterOrHeader(lineNumber, error);
    }

    // After the last line: false with `error` set when a quoted field was never closed.
    bool Finish(std::string &error) const
    {
        if (!openField)
            return true;
        error = "Unterminated quoted field starting" + AtLine(openedAt);
        return false;
    }

private:
    // The record so far ends inside a quoted field; the line break and this line join it.
    bool ContinueRecord(std::string_view rawLine, int lineNumber, std::string &error)
    {
        if (record.size() + 1 + rawLine.size() > kMaxCsvLineLength) {
            error = "Line too long" + AtLine(lineNumber);
            return false;
        }
        const std::size_t joinedAt = record.size();
        record += '\n';
        record += rawLine;
        if (FindClosingQuote(record, joinedAt) == std::string::npos)
            return true;
        // Closed: split again from the open field on; the fields before it stand. A later
        // field may open another quote that goes on over the next lines.
        const std::string_view rest = TrimBlanks(std::string_view(record).substr(openField->offset));
        const auto restOffset = std::size_t(rest.data() - record.data());
        openField = SplitCsvLineInto(rest, fields, openField->index);
        if (openField) {
            fields.OwnFirst(openField->index);  // the record grows, and may move, with the next line
            openField->offset += restOffset;
            return true;
        }
        return TakeParameterOrHeader(lineNumber, error);
    }

    bool TakeParameterOrHeader(int lineNumber, std::string &error)
    {
        if (fields.empty())
            return true;
        if (fields.size() == 2) {
            store.AddParam(std::string(fields[0]), std::string(fields[1]));
            return true;
        }
        if (fields.size() != kColumnNames.size()) {
            error = "Expected 'key, value' parameter or column header" + AtLine(lineNumber);
            return false;
        }
        for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
            if (!EqualIgnoringCase(fields[i], kColumnNames[i])) {
                error = "Invalid column header " + Quoted(fields[i]) + AtLine(lineNumber);
                return false;
            }
        }
        inData = true;
        return true;
    }

    bool TakeSample(int lineNumber, std::string &error)
    {
        if (fields.size() < kColumnNames.size()) {
            error = "Insufficient data elements" + AtLine(lineNumber);
            return false;
        }
        TimeOfDay timeOfDay;
        if (!ReadTimeOfDay(fields[kTimeColumn], timeOfDay)) {
            error = "Invalid time " + Quoted(fields[kTimeColumn]) + AtLine(lineNumber);
            return false;
        }
        const auto scan = uint8_t(ReadLeadingInt(fields[kScanColumn]).value);  // low eight bits
        const int64_t channel = ReadLeadingInt(fields[kChannelColumn]).value;
        if (channel < kFirstChannel || channel > kLastChannel) {
            error = "Invalid channel (" + std::to_string(channel) + ")" + AtLine(lineNumber);
            return false;
        }
        const int64_t squint = ReadLeadingInt(fields[kSquintColumn]).value;
        if (squint != kSquint) {
            error = "Non-zero squint (" + std::to_string(squint) + ") unsupported" + AtLine(lineNumber);
            return false;
        }
        RssiValues values{};
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::string_view field = fields[kFirstValueColumn + k];
            values[k] = ReadLenientDouble(field);
            // A number too large for a double would read as infinity and make every
            // statistic of its channel meaningless.
            if (!std::isfinite(values[k])) {
                error = "Invalid RSSI value " + Quoted(field) + AtLine(lineNumber);
                return false;
            }
        }
        StoreSample(timeOfDay, scan, int32_t(channel), values);
        return true;
    }

    void StoreSample(const TimeOfDay &timeOfDay, uint8_t scan, int32_t channel, const RssiValues &values)
    {
        store.AddSample(clock.At(timeOfDay), scan, channel, values, false);
        NoteLatest(channel, scan);
    }

    void NoteLatest(int32_t channel, uint8_t scan)
    {
        store.SetCurrentChannel(channel);
        store.SetCurrentScan(scan);
    }

    void StorePlainSample()
    {
        const PlainSample &sample = plainSample;
        if (!sample.inTenths) {
            StoreSample(sample.time, sample.scan, sample.channel, sample.values);
            return;
        }
        store.AddSampleOfTenths(clock.At(sample.time), sample.scan, sample.channel, sample.tenths);
        NoteLatest(sample.channel, sample.scan);
    }

    SurveyStore &store;
    Jan1970Clock clock;
    CsvFields fields;
    PlainSample plainSample;
    bool inData = false;
    // A record whose quoted field is still open, and the line it began on.
    std::optional<OpenQuotedField> openField;
    std::string record;
    int openedAt = 0;
};

// Lines between two looks at the progress: often enough for a prompt cancel, rare
// enough to cost nothing.
constexpr int kLinesPerProgressReport = 4096;

bool ReadAllLines(std::FILE *file, SurveyStore &store, std::string &error, CsvReadProgress *progress)
{
    LineReader reader(file, kMaxCsvLineLength);
    SurveyCsvLines lines(store);
    int lineNumber = 0;
    for (;;) {
        std::string_view line;
        const LineReader::Status status = reader.Next(line);
        if (status == LineReader::Status::End)
            break;
        ++lineNumber;
        if (progress && lineNumber % kLinesPerProgressReport == 0) {
            progress->SetBytesRead(reader.BytesRead());
            if (progress->IsCancelled()) {
                error = kCsvReadCancelled;
                return false;
            }
        }
        if (status == LineReader::Status::TooLong) {
            error = "Line too long" + AtLine(lineNumber);
            return false;
        }
        if (status == LineReader::Status::ReadError) {
            error = "Error reading file" + AtLine(lineNumber) + " : " + std::strerror(reader.ReadErrorNumber());
            return false;
        }
        // Editors that save UTF-8 may begin the file with a byte-order mark; it is no part
        // of the first field.
        if (lineNumber == 1 && line.starts_with(kUtf8ByteOrderMark))
            line.remove_prefix(kUtf8ByteOrderMark.size());
        if (!lines.Take(line, lineNumber, error))
            return false;
    }
    if (progress)
        progress->SetBytesRead(reader.BytesRead());
    if (!lines.Finish(error))
        return false;
    if (!store.HasData()) {
        error = "No data found in file by line " + std::to_string(lineNumber);
        return false;
    }
    return true;
}

} // namespace

bool ParseCsv(std::FILE *file, SurveyStore &store, std::string &error, CsvReadProgress *progress)
{
    store.ResetSurvey();
    if (ReadAllLines(file, store, error, progress))
        return true;
    store.ResetSurvey();
    return false;
}

bool ImportCsvFile(const std::string &path, SurveyStore &store, const CsvImportReport &report)
{
    const auto fail = [&](const std::string &text) {
        if (report.log)
            report.log(MessageType::Error, text);
        if (report.warn)
            report.warn(text);
        return false;
    };

    if (report.log)
        report.log(MessageType::Information, "Importing CSV file '" + path + "'");
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return fail("Error opening file '" + path + "' : " + std::strerror(errno));
    std::string error;
    const bool ok = ParseCsv(file, store, error);
    std::fclose(file);
    if (!ok)
        return fail(error);
    store.SetFromFile(true);
    if (report.updateViews)
        report.updateViews();
    return true;
}
