// SPDX-License-Identifier: MIT
// The reading rules of survey CSV files: what is accepted, every failure with its line
// number, and what the store holds afterwards.
#include "core/csvfield.h"
#include "core/timeofday.h"
#include "surveycsvtesting.h"

#include <gtest/gtest.h>


namespace {

const std::string kHeader = "Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n";
// A valid sample: time, scan 1, channel 5, squint 0 and seven values. Placed before a faulty line,
// it gives the survey something that the failure must then throw away.
const std::string kLine = "12:00:00,1,5,0,-90,-91,-92,-93,-94,-95,-96\n";

} // namespace

TEST_F(CsvReaderTest, ReadsAWrittenFile)
{
    ASSERT_TRUE(Read(kWrittenSurvey)) << error;
    const auto &params = store.GetParams();
    ASSERT_EQ(params.size(), 6u);  // three fresh defaults, then the file's own three
    EXPECT_EQ(params[3].key, "TessaroVersion");
    EXPECT_EQ(params[4].value, "2012-01-31T18:35:17");
    EXPECT_EQ(params[5].value, "GMT");

    ASSERT_EQ(store.GetSamples().size(), 2u);
    const cRssi &last = store.GetSamples()[1];
    EXPECT_EQ(last.channel, 2);
    EXPECT_EQ(last.scan, 0);
    EXPECT_EQ(last.rssi, (RssiValues{-95.1, -100.3, -98.0, -103.9, -97.7, -99.5, -88.0}));
    // Sample lines hold a time of day without a date, so the times land on a fixed day in 1970;
    // the 2012 date among the parameters has no part in them.
    EXPECT_EQ(last.time, LocalTimeOn1970({18, 36, 3}));
    EXPECT_EQ(store.GetCurrentChannel(), 2);
    EXPECT_EQ(WrittenSampleLines(store),
              "18:36:02,0,1,0,-96.5,-101.0,-99.3,-104.2,-97.8,-100.0,-88.4\r\n"
              "18:36:03,0,2,0,-95.1,-100.3,-98.0,-103.9,-97.7,-99.5,-88.0\r\n");
}

TEST_F(CsvReaderTest, AcceptsTheLenientForms)
{
    // Numbers are read from the start of a field and the text after them is ignored; without a
    // number the result is 0. So 7x is 7, 1.5e1dB is 15, and abc passes as squint because it reads
    // as the 0 that is required there.
    const struct {
        const char *name;
        // Empty fields vanish before the columns are counted, which is why a line with commas at
        // both ends and a doubled one in the middle still yields its eleven fields.
        std::string text;
        // Expected after the cut to eight bits: 300 - 256 = 44, and -1 becomes 255.
        uint8_t scan;
        // 251 is the highest channel the reader takes; 252 and 0 are among the failures of the
        // next test.
        int channel;
        RssiValues values;
    } cases[] = {
        {"plain", kHeader + kLine, 1, 5, {-90, -91, -92, -93, -94, -95, -96}},
        {"lower-case header, LF only", "time,scan,chan,squint,ant1,ant2,ant3,ant4,ant5,ant6,ant7\n" + kLine,
         1, 5, {-90, -91, -92, -93, -94, -95, -96}},
        {"scan keeps its low eight bits", kHeader + "12:00:00,300,5,0,1,2,3,4,5,6,7\n", 44, 5, {1, 2, 3, 4, 5, 6, 7}},
        {"negative scan", kHeader + "12:00:00,-1,5,0,1,2,3,4,5,6,7\n", 255, 5, {1, 2, 3, 4, 5, 6, 7}},
        {"letters read as zero", kHeader + "12:00:00,1,251,abc,x,2,3,4,5,6,7\n", 1, 251, {0, 2, 3, 4, 5, 6, 7}},
        {"numbers with trailing text", kHeader + "12:00:00,7x,+9ch,-0,1.5e1dB,2,3,4,5,6,7\n", 7, 9, {15, 2, 3, 4, 5, 6, 7}},
        {"twelfth field ignored", kHeader + "12:00:00,1,5,0,1,2,3,4,5,6,7,extra\n", 1, 5, {1, 2, 3, 4, 5, 6, 7}},
        {"blanks and empty fields", "\n  \n" + kHeader + ",12:00:00 , 1,,5,0,1,2,3,4,5,6,7,\n\n", 1, 5, {1, 2, 3, 4, 5, 6, 7}},
        {"lines of commas before the header", ",,,\n" + kHeader + kLine, 1, 5, {-90, -91, -92, -93, -94, -95, -96}},
        {"quoted data fields", kHeader + "\"12:00:00\",1,\"5\",0,1,2,3,4,5,6,7\n", 1, 5, {1, 2, 3, 4, 5, 6, 7}},
        {"byte-order mark before the header", "\xEF\xBB\xBF" + kHeader + kLine, 1, 5,
         {-90, -91, -92, -93, -94, -95, -96}},
        {"no number, or one too small to matter", kHeader + "12:00:00,1,5,0,inf,nan,1e-400,4,5,6,7\n", 1, 5,
         {0, 0, 0, 4, 5, 6, 7}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Read(c.text)) << c.name << ": " << error;
        // The cases read into the same store one after the other, so a count of one also shows
        // that a read replaces what the case before it left.
        ASSERT_EQ(store.GetSamples().size(), 1u) << c.name;
        const cRssi &sample = store.GetSamples().back();
        EXPECT_EQ(sample.scan, c.scan) << c.name;
        EXPECT_EQ(sample.channel, c.channel) << c.name;
        EXPECT_EQ(sample.rssi, c.values) << c.name;
        EXPECT_EQ(store.GetCurrentScan(), c.scan) << c.name;
        EXPECT_EQ(store.GetCurrentChannel(), c.channel) << c.name;
        EXPECT_FALSE(store.IsFromFile()) << c.name;  // set by the import, not the parse
    }
}

TEST_F(CsvReaderTest, FailsWithTheLineAndLeavesAnEmptySurvey)
{
    const std::string longLine(kMaxCsvLineLength + 1, 'x');
    const struct {
        const char *name;
        // A sample needs eleven fields and an empty one is dropped, so "-90,,-92" leaves ten and
        // the line is refused rather than read with its values shifted by one element.
        std::string text;
        std::string error;
    } cases[] = {
        {"empty file", "", "No data found in file by line 0"},
        {"no data line", "Site,Mast\n\n" + kHeader + "\n", "No data found in file by line 4"},
        {"only blank lines", "\r\n\r\n  \r\n", "No data found in file by line 3"},
        // Only a byte-order mark that starts the file is skipped.
        {"byte-order mark on the second line", "\xEF\xBB\xBF\n\xEF\xBB\xBF" + kHeader + kLine,
         "Invalid column header (\xEF\xBB\xBFTime) at line 2"},
        {"third column misnamed", "Site,Mast\r\n\r\nTime,Scan,Channel,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n" + kLine,
         "Invalid column header (Channel) at line 3"},
        {"three fields before the header", "a,b,c\n", "Expected 'key, value' parameter or column header at line 1"},
        {"one field before the header", "\n\nlonely\n", "Expected 'key, value' parameter or column header at line 3"},
        {"comma in an unquoted value", "Path,C:\\a,b.csv\n", "Expected 'key, value' parameter or column header at line 1"},
        {"empty field drops a column", kHeader + kLine + "12:00:01,1,5,0,-90,,-92,-93,-94,-95,-96\n",
         "Insufficient data elements at line 3"},
        {"short line", kHeader + "12:00:00,1,5\n", "Insufficient data elements at line 2"},
        {"hour 24", kHeader + "24:00:00,1,5,0,1,2,3,4,5,6,7\n", "Invalid time (24:00:00) at line 2"},
        {"hours and minutes only", kHeader + "12:00,1,5,0,1,2,3,4,5,6,7\n", "Invalid time (12:00) at line 2"},
        {"time without digits", kHeader + "noon,1,5,0,1,2,3,4,5,6,7\n", "Invalid time (noon) at line 2"},
        {"second header", kHeader + kLine + kHeader, "Invalid time (Time) at line 3"},
        // Fields named in an error are shown escaped, so the text keeps its line number.
        {"NUL in the time", kHeader + std::string("21\0:00:00,1,5,0,1,2,3,4,5,6,7\n", 30),
         "Invalid time (21\\x00:00:00) at line 2"},
        {"escape sequence in the header", "Time,Scan,Chan\x1b[2J,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n",
         "Invalid column header (Chan\\x1b[2J) at line 1"},
        // A value too large for a double would read as infinity.
        {"value beyond double", kHeader + kLine + "12:00:01,1,5,0,1,2,3,4,5,6,1e400\n",
         "Invalid RSSI value (1e400) at line 3"},
        {"400 digits", kHeader + "12:00:00,1,5,0,-" + std::string(400, '9') + ",2,3,4,5,6,7\n",
         "Invalid RSSI value (-" + std::string(400, '9') + ") at line 2"},
        {"channel 0", kHeader + "12:00:00,1,0,0,1,2,3,4,5,6,7\n", "Invalid channel (0) at line 2"},
        {"channel 252", kHeader + kLine + "\n12:00:00,1,252,0,1,2,3,4,5,6,7\n", "Invalid channel (252) at line 4"},
        {"channel without digits", kHeader + "12:00:00,1,ch,0,1,2,3,4,5,6,7\n", "Invalid channel (0) at line 2"},
        {"huge channel", kHeader + "12:00:00,1,99999999999,0,1,2,3,4,5,6,7\n", "Invalid channel (99999999999) at line 2"},
        {"squint", kHeader + "12:00:00,1,5,-3,1,2,3,4,5,6,7\n", "Non-zero squint (-3) unsupported at line 2"},
        {"line too long", "Site,Mast\n" + longLine + "\n", "Line too long at line 2"},
        {"last line too long", kHeader + kLine + longLine, "Line too long at line 3"},
        // A quoted value may go on over several lines; line numbers still count lines.
        {"quote never closed", "Site,Mast\nNote,\"open\n\n" + kHeader + kLine,
         "Unterminated quoted field starting at line 2"},
        {"quote opened on the last line", "Note,\"a\"\"b", "Unterminated quoted field starting at line 1"},
        {"after a three-line value", "Note,\"one\r\ntwo\r\nthree\"\r\na,b,c\r\n",
         "Expected 'key, value' parameter or column header at line 4"},
        {"three fields over two lines", "Note,\"one\ntwo\",extra\n", "Expected 'key, value' parameter or column header at line 2"},
        {"sample after an empty line inside a value", "Note,\"a\r\n\r\nb\"\r\n" + kHeader + "12:00:00,1,0,0,1,2,3,4,5,6,7\n",
         "Invalid channel (0) at line 5"},
        {"joined lines too long", "Note,\"" + std::string(kMaxCsvLineLength / 2, 'a') + "\n" +
         std::string(kMaxCsvLineLength / 2, 'b') + "\"\n" + kHeader + kLine, "Line too long at line 2"},
        {"many short lines too long", "Note,\"" + std::string(kMaxCsvLineLength + 1, '\n'),
         "Line too long at line " + std::to_string(kMaxCsvLineLength - 4)},
        {"an open quote in a sample line is an ordinary character", kHeader + "12:00:00,1,\"5,0,1,2,3,4,5,6,7\n" + kLine,
         "Invalid channel (0) at line 2"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(Read(c.text)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // Some cases put a good sample before the faulty line. It must be gone too, so that a
        // failed read leaves no half survey behind.
        ExpectEmptySurvey();
    }
}

// Values that the splitter would change or drop are quoted by the writer and read back as
// they were, line breaks included, whichever line end the file uses; a file without quotes
// reads as before.
TEST_F(CsvReaderTest, ParametersReadBackAsWritten)
{
    // "Site" stands here twice because repeated keys are kept in file order, not merged, and
    // "ReadFromFile" because a key that the import itself adds is an ordinary parameter when it
    // comes from a file.
    const cParam written[] = {
        {"ReadFromFile", "/surveys/site a,b.csv"}, {"CpVersion", "v1.2 \"beta\""}, {"DspVersion", ""},
        {"Note", "  padded  "},                     {"Site", "Mast"},               {"Site", "Mast"},
        {"a,b", "key with comma"},                  {"Lf", "one\ntwo\n"},           {"CrLf", "one\r\ntwo"},
        {"Cr", "one\rtwo\r"},                       {"Mixed", "a,\"b\"\n c, \"\"\r\n"},
        {"Gap", "\n\nafter an empty line\r\n\r\n"}, {"two\nlines", "\n"},
    };
    // As the writer writes them, and with LF line ends (values unchanged, in the quotes
    // that the writer gives them).
    std::string lfHead;
    for (const cParam &param : written)
        lfHead += QuoteCsvField(param.key) + "," + QuoteCsvField(param.value) + "\n";
    lfHead += "\n" + kHeader;
    for (const std::string &head : {WrittenHead({std::begin(written), std::end(written)}), lfHead}) {
        ASSERT_TRUE(Read(head + kLine)) << error;

        const auto &params = store.GetParams();
        // The three defaults of a fresh survey come first, hence the offset of 3 below. The exact
        // count also shows that reading the second head did not add to the parameters of the
        // first.
        ASSERT_EQ(params.size(), 3 + std::size(written));
        for (std::size_t i = 0; i < std::size(written); ++i) {
            EXPECT_EQ(params[3 + i].key, written[i].key);
            EXPECT_EQ(params[3 + i].value, written[i].value);
        }
        EXPECT_EQ(store.GetSamples().size(), 1u);
    }
    ASSERT_TRUE(Read("Site , Mast\n" + kHeader + kLine)) << error;
    EXPECT_EQ(store.GetParams()[3].key, "Site");
    EXPECT_EQ(store.GetParams()[3].value, "Mast");
}

TEST_F(CsvReaderTest, SkipsAByteOrderMarkBeforeTheFirstParameter)
{
    ASSERT_TRUE(Read("\xEF\xBB\xBFSite,Mast\r\n\r\n" + kHeader + kLine)) << error;
    EXPECT_EQ(store.GetParams()[3].key, "Site");
    EXPECT_EQ(store.GetParams()[3].value, "Mast");
}

TEST_F(CsvReaderTest, KeepsNulBytesInsideFields)
{
    // The length is given because a string built from the bare literal would end at the NUL: four
    // characters up to the comma, three for the value and one line end make 8.
    const std::string text = std::string("Key,a\0b\n", 8) + kHeader + kLine;
    ASSERT_TRUE(Read(text)) << error;
    EXPECT_EQ(store.GetParams()[3].value, std::string("a\0b", 3));
}

TEST_F(CsvReaderTest, TakesLinesUpToTheLimit)
{
    // The key and its comma take four characters, so this line has exactly kMaxCsvLineLength of
    // them; its LF is not counted.
    const std::string value(kMaxCsvLineLength - 4, 'v');
    ASSERT_TRUE(Read("Key," + value + "\n" + kHeader + kLine)) << error;
    EXPECT_EQ(store.GetParams()[3].value, value);

    // Lines joined by a quoted value: the whole record up to the limit, its line ends
    // counted as they stand in the file (a CR LF inside, a CR at its end).
    const std::string joined = std::string(kMaxCsvLineLength / 2, 'a') + "\r\n" +
                               std::string(kMaxCsvLineLength / 2 - 9, 'b');
    // Around the two halves stand 5 characters for the key, comma and opening quote, 2 for the CR
    // LF inside, 1 for the closing quote and 1 for the CR at the end. These 9 are what the second
    // half is short of, so the record comes to twice kMaxCsvLineLength / 2.
    ASSERT_TRUE(Read("Key,\"" + joined + "\"\r\n" + kHeader + kLine)) << error;
    EXPECT_EQ(store.GetParams()[3].value, joined);
}

// A record over several long lines: the reader's buffer moves and grows under it, and
// the fields read before the value closes must still read as they were.
// A file of several progress intervals, so that the read looks at its progress on the way.
std::string ManySampleLines(int count)
{
    std::string text = kHeader;
    // Channels run from 1 to 251 and start again, which keeps the lines valid. A line is 56 to 58
    // bytes long, so 20000 of them make more than a megabyte.
    for (int i = 0; i < count; ++i)
        text += "18:36:02,0," + std::to_string(1 + i % 251) + ",0,-96.5,-101,-99.3,-104.2,-97.8,-100,-88.4\n";
    return text;
}

TEST_F(CsvReaderTest, PublishesTheBytesReadAndStopsWhenCancelled)
{
    const std::string text = ManySampleLines(20000);
    CsvReadProgress progress;
    ASSERT_TRUE(Read(text, &progress)) << error;
    EXPECT_EQ(progress.BytesRead(), int64_t(text.size()));
    EXPECT_EQ(store.GetSamples().size(), 20000u);

    CsvReadProgress cancelled;
    // Cancelled before the read starts, so the outcome does not hang on timing. The store still
    // holds the 20000 samples of the first read, and a cancelled read must clear them just as a
    // failed one does.
    cancelled.Cancel();
    EXPECT_FALSE(Read(text, &cancelled));
    EXPECT_EQ(error, kCsvReadCancelled);
    ExpectEmptySurvey();
}

TEST_F(CsvReaderTest, LongRecordsKeepTheirFirstFields)
{
    const std::string longText(100'000, 'x');
    // The second record opens a quote in its key, closes it on the next line and opens another
    // there for the value. It covers three lines, and the finished key must outlast one more join.
    const cParam written[] = {
        {"Key", longText + "\n" + longText},
        {longText + "\nkey", longText + "\nvalue"},
    };
    ASSERT_TRUE(Read(WrittenHead({std::begin(written), std::end(written)}) + kLine)) << error;
    const auto &params = store.GetParams();
    ASSERT_EQ(params.size(), 3 + std::size(written));
    for (std::size_t i = 0; i < std::size(written); ++i) {
        // Compared with == inside EXPECT_TRUE, so that a failure names the index and does not
        // print texts of up to 200,000 characters.
        EXPECT_TRUE(params[3 + i].key == written[i].key) << "key of parameter " << i;
        EXPECT_TRUE(params[3 + i].value == written[i].value) << "value of parameter " << i;
    }
}

// The whole import as File Open runs it: log rows, the warning box, the store afterwards.
class CsvImportTest : public CsvReaderTest {
protected:
    void SetUp() override
    {
        // The callbacks collect into members of the fixture, so that a test can check the order of
        // the log rows and the number of warnings and updates after the import. They capture this
        // and must not be called once the fixture is gone.
        report.log = [this](MessageType type, const std::string &text) { rows.push_back({type, text}); };
        report.warn = [this](const std::string &text) { warnings.push_back(text); };
        report.updateViews = [this] { ++viewUpdates; };
        store.ResetSurvey();
        // The imported files hold no sample on channel 7, so this one tells a store left alone
        // from one that was replaced or cleared.
        store.AddSample(0, 3, 7, RssiValues{}, false);  // something to lose
    }
    struct Row {
        MessageType type;
        std::string text;
    };
    ScratchFolder folder;
    CsvImportReport report;
    std::vector<Row> rows;
    std::vector<std::string> warnings;
    int viewUpdates = 0;
};

TEST_F(CsvImportTest, SuccessSetsFromFileAndUpdatesViewsOnce)
{
    const std::string path = folder.Write("good.csv", kWrittenSurvey);
    ASSERT_TRUE(ImportCsvFile(path, store, report));
    EXPECT_TRUE(store.IsFromFile());
    EXPECT_EQ(store.GetSamples().size(), 2u);
    EXPECT_EQ(viewUpdates, 1);  // once at the end, not per line
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].type, MessageType::Information);
    EXPECT_EQ(rows[0].text, "Importing CSV file '" + path + "'");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(CsvImportTest, FailureIsLoggedAndShownAndEmptiesTheStore)
{
    const std::string path = folder.Write("bad.csv", kHeader + "12:00:00,1,0,0,1,2,3,4,5,6,7\n");
    EXPECT_FALSE(ImportCsvFile(path, store, report));
    ExpectEmptySurvey();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].type, MessageType::Error);
    EXPECT_EQ(rows[1].text, "Invalid channel (0) at line 2");
    // The warning has the same text as the error row of the log; rows[0] is the announcement that
    // the import began.
    EXPECT_EQ(warnings, std::vector<std::string>{rows[1].text});
}

TEST_F(CsvImportTest, UnopenableFileLeavesTheStoreAsItWas)
{
    const std::string path = folder / "missing.csv";
    EXPECT_FALSE(ImportCsvFile(path, store, report));
    // Opening the file comes before clearing the store, so a wrong path costs the user nothing
    // that was in memory.
    ASSERT_EQ(store.GetSamples().size(), 1u);
    EXPECT_EQ(store.GetSamples()[0].channel, 7);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, "Error opening file '" + path + "' : No such file or directory");
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(CsvImportTest, FolderFailsAsAReadError)
{
    // On Linux a folder can be opened for reading and only the first read from it fails. The
    // import is then past the opening step, so unlike a missing file this empties the survey.
    EXPECT_FALSE(ImportCsvFile(folder.path.string(), store, report));
    ExpectEmptySurvey();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text, "Error reading file at line 1 : Is a directory");
}
