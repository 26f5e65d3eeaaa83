// tessaro-cli scan: connect as the Start command does, sweep N scans, stop as the Stop
// command does, then save as Save As does.
#include "clicommand.h"
#include "cliconsole.h"
#include "clioptions.h"
#include "interruption.h"
#include "progressline.h"

#include "core/filereplace.h"
#include "core/linkbinding.h"
#include "core/surveysummary.h"
#include "core/tessarodoc.h"

#include <QCoreApplication>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

struct ScanOptions {
    uint32_t address = 0;
    bool haveAddress = false;
    uint16_t port = CTessaroDoc::kTerminalPort;
    int scans = 1;
    int resume = 0;
    std::string out;
};

std::vector<cmdline::Option> ScanOptionTable(ScanOptions &options, SurveySettingsHolder &settings)
{
    return {
        {"--address", "HOST", "the terminal's IPv4 address or host name (required)",
         [&](const std::string &value) {
             options.address = ParseIpv4Option(value);
             options.haveAddress = true;
         }},
        {"--port", "PORT", "the terminal's TCP port (default 50005)",
         [&](const std::string &value) {
             options.port = uint16_t(ParseIntegerOption("port", value, 1, 65535));
         }},
        {"--step", "S", "channel step, 1..251 (default 1)",
         [&](const std::string &value) {
             settings.stepText = std::to_string(ParseIntegerOption("step", value, 1, kLastChannel));
         }},
        {"--scans", "N", "scans to sweep before stopping (default 1)",
         [&](const std::string &value) {
             options.scans = int(ParseIntegerOption("scan count", value, 1, 1000000));
         }},
        {"--resume", "N", "take the survey up again after a fault, N times in a row (default 0)",
         [&](const std::string &value) {
             options.resume = int(ParseIntegerOption("resume count", value, 0, 1000));
         }},
        {"--out", "FILE", "save the survey as a CSV file (default: not saved)",
         [&](const std::string &value) {
             if (value.empty())
                 throw CliUsageError("option --out needs a file name");
             options.out = value;
         }},
    };
}

std::string ScanHelp()
{
    ScanOptions options;
    SurveySettingsHolder settings;
    return CliCommandHelp(
        "tessaro-cli scan --address HOST [OPTION]...",
        "Connects to the terminal, sweeps the channel range --scans times, stops its test mode\n"
        "and saves the survey with --out (checked before connecting; an existing file is\n"
        "replaced only by the complete survey). Log rows go to standard output. On a terminal\n"
        "a progress line shows on standard error; at the end a summary follows there: the\n"
        "strongest channels and the arrival of the strongest one as a bearing in degrees\n"
        "clockwise from Fore (90 Starboard, 180 Aft, 270 Port) and an off-centre fraction\n"
        "(0 straight above the antenna, where the bearing means little; 1 at 60 degrees\n"
        "elevation or lower). Ctrl-C or SIGTERM stops the scan in order, saves --out and\n"
        "exits 130 or 143; exit 1 when the session ended by an error, 2 for a usage error.\n"
        "With --resume N a session that a time-out or a failed send ended is taken up again\n"
        "after 2 s on a new connection, keeping the survey, until N attempts in a row fail.\n",
        ScanOptionTable(options, settings));
}

// Tells the scan when the session ends without being asked to.
class ScanSettings : public SurveySettingsHolder {
public:
    void SetConnectionState(ConnectionState state) override
    {
        SurveySettingsHolder::SetConnectionState(state);
        if (state == ConnectionState::Disconnected && !stopping)
            QCoreApplication::exit(kExitFailed);  // unable to open, or a time-out
    }
    bool stopping = false;
};

int RunScan(const std::vector<std::string> &args)
{
    ScanSettings settings;
    ScanOptions options;
    if (AnswerHelpOrVersion(ParseCliOptions(args, settings, ScanOptionTable(options, settings)),
                            ScanHelp()))
        return kExitStopped;
    if (!options.haveAddress)
        throw CliUsageError("scan needs --address HOST");
    // A survey that cannot be saved is refused before it is made.
    if (!options.out.empty()) {
        if (const std::string why = WhyFileCannotBeReplaced(options.out); !why.empty()) {
            std::fprintf(stderr, "tessaro-cli: cannot save the survey as '%s': %s\n",
                         options.out.c_str(), why.c_str());
            return kExitUsage;
        }
    } else {
        std::fputs("tessaro-cli: warning: no --out given, the survey will not be saved\n", stderr);
    }

    int argc = 1;
    char programName[] = "tessaro-cli";
    char *argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv);

    ConsoleMessageView view;
    ConsolePrompts prompts;
    TarvikTerminalLink link;
    CTessaroDoc doc(settings, link, prompts);
    doc.SetTerminalPort(options.port);
    doc.SetResumeAttempts(options.resume);

    int completedScans = 0;
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<ProgressLine> progress;
    if (::isatty(STDERR_FILENO)) {
        progress = std::make_unique<ProgressLine>(stderr);
        // Rows on the same terminal would run into the line: it makes way for each.
        if (::isatty(STDOUT_FILENO))
            view.beforeRow = [&progress] { progress->Clear(); };
        doc.Store().SetUpdateViewsHandler([&] {
            if (doc.Store().GetSamples().empty())
                return;
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::steady_clock::now() - started).count();
            char text[120];
            std::snprintf(text, sizeof text, "scan %d of %d, channel %d, %zu samples, %lld:%02lld elapsed",
                          std::min(completedScans + 1, options.scans), options.scans,
                          int(doc.Store().GetSamples().back().channel),
                          doc.Store().GetSamples().size(), (long long)(seconds / 60), (long long)(seconds % 60));
            progress->Show(text);
        });
    }
    TpiMessageReceiver receiver([&doc](uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp) {
        doc.OnTpiMessage(length, std::move(bytes), stamp);
    });
    LinkSetWindow(&receiver);
    doc.SetMessageView(&view);

    doc.SetScanCompletedHandler([&] {
        if (++completedScans != options.scans)
            return;
        // After the reply being handled now is stored, stop as the Stop command does.
        QMetaObject::invokeMethod(&app, [&] {
            if (doc.GetState() != ConnectionState::Connected)
                return;
            settings.stopping = true;
            doc.StopTest();
            QCoreApplication::exit(kExitStopped);
        }, Qt::QueuedConnection);
    });

    // Ctrl-C or SIGTERM ends the session as Stop does, or drops a connection that is still
    // identifying (no EXST: the terminal is not in test mode yet); the survey is saved as
    // after any other end, and the exit status tells the signal.
    int interruptedBy = 0;
    const auto noteInterruption = [&](int signal) {
        interruptedBy = signal;
        std::fputs("tessaro-cli: interrupted\n", stderr);
    };
    Interruption interruption([&](int signal) {
        if (doc.GetState() == ConnectionState::Disconnected)
            return;
        noteInterruption(signal);
        settings.stopping = true;
        if (doc.GetState() == ConnectionState::Connected)
            doc.StopTest();
        else
            doc.CancelConnect();
        QCoreApplication::exit(ExitStatusForSignal(signal));
    });

    doc.Connect(options.address);
    int status = kExitFailed;
    if (doc.GetState() != ConnectionState::Disconnected)
        status = app.exec();
    LinkSetWindow(nullptr);
    // A signal that came while the blocking open, or a send to a terminal that no longer
    // answers, held up the event loop counts too, also when the session has ended by
    // itself since.
    if (interruptedBy == 0 && status == kExitFailed) {
        if (const int signal = interruption.Caught())
            noteInterruption(signal);
    }
    if (interruptedBy != 0)
        status = ExitStatusForSignal(interruptedBy);

    if (progress) {
        doc.Store().SetUpdateViewsHandler(nullptr);
        view.beforeRow = nullptr;
        progress->Clear();
    }
    // Samples of a session that ended by an error are saved too rather than lost.
    if (!options.out.empty() && doc.Store().HasData() && !doc.ExportCsv(options.out))
        status = kExitFailed;
    if (doc.Store().HasData())
        std::fputs(FormatSurveySummary(SummarizeSurvey(doc.Store())).c_str(), stderr);
    return status;
}

const CliCommandRegistration registration{
    "scan", "connect to a terminal, sweep the channels, save the survey", RunScan};

}  // namespace
