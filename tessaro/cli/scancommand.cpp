// tessaro-cli scan: connect as the Start command does, sweep N scans, stop as the Stop
// command does, then save as Save As does.
#include "clicommand.h"
#include "cliconsole.h"
#include "clioptions.h"
#include "interruption.h"

#include "core/linkbinding.h"
#include "core/tessarodoc.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char kScanUsage[] =
    "tessaro-cli scan --address A.B.C.D [--port P] [--range FIRST-LAST] [--step S]\n"
    "                 [--window W] [--antenna all|1..7] [--scans N] [--out FILE]\n"
    "                 (Ctrl-C or SIGTERM stops the scan, saves --out, exits 130 or 143)";

struct ScanOptions {
    uint32_t address = 0;
    bool haveAddress = false;
    uint16_t port = CTessaroDoc::kTerminalPort;
    int scans = 1;
    std::string out;
};

ScanOptions ParseScanOptions(const std::vector<std::string> &args, SurveySettingsHolder &settings)
{
    ScanOptions options;
    ParseCliOptions(args, "scan", settings, {
        {"--address", [&](const std::string &value) {
             options.address = ParseIpv4Option(value);
             options.haveAddress = true;
         }},
        {"--port", [&](const std::string &value) {
             options.port = uint16_t(ParseIntegerOption("port", value, 1, 65535));
         }},
        {"--step", [&](const std::string &value) {
             settings.stepText = std::to_string(ParseIntegerOption("step", value, 1, kLastChannel));
         }},
        {"--scans", [&](const std::string &value) {
             options.scans = int(ParseIntegerOption("scan count", value, 1, 1000000));
         }},
        {"--out", [&](const std::string &value) {
             if (value.empty())
                 throw CliUsageError("option --out needs a file name");
             options.out = value;
         }},
    });
    if (!options.haveAddress)
        throw CliUsageError("scan needs --address A.B.C.D");
    return options;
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
    const ScanOptions options = ParseScanOptions(args, settings);

    int argc = 1;
    char programName[] = "tessaro-cli";
    char *argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv);

    ConsoleMessageView view;
    ConsolePrompts prompts;
    TarvikTerminalLink link;
    CTessaroDoc doc(settings, link, prompts);
    doc.SetTerminalPort(options.port);
    TpiMessageReceiver receiver([&doc](uint16_t length, std::unique_ptr<uint8_t[]> bytes, uint64_t stamp) {
        doc.OnTpiMessage(length, std::move(bytes), stamp);
    });
    LinkSetWindow(&receiver);
    doc.SetMessageView(&view);

    int completedScans = 0;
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

    // Samples of a session that ended by an error are saved too rather than lost.
    if (!options.out.empty() && doc.Store().HasData() && !doc.ExportCsv(options.out))
        status = kExitFailed;
    return status;
}

const CliCommandRegistration registration{"scan", kScanUsage, RunScan};

}  // namespace
