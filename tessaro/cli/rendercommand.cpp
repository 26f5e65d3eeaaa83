// SPDX-License-Identifier: MIT
// tessaro-cli render: read a survey file as stats does, select a channel as a click in the
// channel graph would, and write the survey view, as the window would show it, as a PNG.
#include "clicommand.h"
#include "cliconsole.h"
#include "clioptions.h"
#include "clireports.h"
#include "quietsurveyfile.h"

#include "core/filereplace.h"
#include "core/surveystore.h"

#include "display/imageapplication.h"
#include "display/surveyviewrenderer.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr int kMaxImageSide = 8192;

struct RenderOptions {
    std::string out;
    int width = 1200;
    int height = 800;
    int channel = -1;  // none selected
    bool history = false;
    bool json = false;
    bool verbose = false;
    std::string reference;  // a survey file to compare with
};

std::vector<cmdline::Option> RenderOptionTable(RenderOptions &options,
                                               SurveySettingsHolder &settings)
{
    return WithSurveySettingOptions(
        {
            {"--out", "PNG", "the image file to write (required)",
             [&](const std::string &value) {
                 if (value.empty())
                     throw CliUsageError("option --out needs a file name");
                 options.out = value;
             }},
            {"--width", "W", "image width in pixels, 1..8192 (default 1200)",
             [&](const std::string &value) {
                 options.width = int(ParseIntegerOption("width", value, 1, kMaxImageSide));
             }},
            {"--height", "H", "image height in pixels, 1..8192 (default 800)",
             [&](const std::string &value) {
                 options.height = int(ParseIntegerOption("height", value, 1, kMaxImageSide));
             }},
            {"--channel", "C",
             "select channel C, as a click in the channel graph does (default: none)",
             [&](const std::string &value) {
                 options.channel =
                     int(ParseIntegerOption("channel", value, kFirstChannel, kLastChannel));
             }},
            {"--json", "", "print one JSON document instead of the path (docs/json.md)",
             [&](const std::string &) { options.json = true; }},
            {"--reference", "CSV",
             "compare with the survey file CSV: its means as outlines over the bars, its direction "
             "as a ring on the antenna diagram",
             [&](const std::string &value) {
                 if (value.empty())
                     throw CliUsageError("option --reference needs a file name");
                 options.reference = value;
             }},
            {"--history", "", "add the channel history under the channel graph",
             [&](const std::string &) { options.history = true; }},
            VerboseOption(options.verbose),
        },
        settings, "channels a completed scan covers");
}

std::string RenderHelp()
{
    RenderOptions options;
    SurveySettingsHolder settings;
    return CliCommandHelp(
        "tessaro-cli render FILE --out PNG [OPTION]...",
        "Reads a survey file as stats does and draws the survey view, as the window shows it, "
        "into a PNG image; prints the image's path on standard output, or with --json one JSON "
        "document (tessaro.render/1: the path, the size in pixels and in bytes). Needs no "
        "display. The image is replaced only by a complete one.\n"
        "Exit status: 0 done, 1 the file cannot be read or the image not written, 2 a usage "
        "error or an --out file that cannot be created.\n",
        RenderOptionTable(options, settings));
}

// Encodes first, then replaces the file in one step, so that a failure leaves no
// half-written image behind. The size written, or -1 with `error` set.
long long WritePng(const QImage &image, const std::string &path, std::string &error)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter encoder(&buffer, "png");
    if (!encoder.write(image)) {
        error = encoder.errorString().toStdString();
        return -1;
    }
    QSaveFile file(QString::fromStdString(path));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        // Qt names some failed writes (a full disk, a file-size limit) only as "Unknown
        // error"; the system's reason is still at hand then.
        const int reason = errno;
        error = file.errorString().toStdString();
        if (reason != 0 && (error.empty() || error == "Unknown error"))
            error = std::strerror(reason);
        return -1;
    }
    return png.size();
}

// Without XDG_RUNTIME_DIR (a script run by cron, a build server) Qt warns on standard
// error that it uses a runtime folder of its own. render needs no such folder, and the
// warning would read as a fault; every other message goes on as before.
QtMessageHandler previousMessageHandler = nullptr;

void DropRuntimeFolderWarning(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

int Fail(const std::string &path, const std::string &reason, int status)
{
    std::fprintf(stderr, "tessaro-cli: cannot write '%s': %s\n", path.c_str(), reason.c_str());
    return status;
}

int RunRender(const std::vector<std::string> &args)
{
    SurveySettingsHolder settings;
    RenderOptions options;
    std::vector<std::string> files;
    if (AnswerHelpOrVersion(cmdline::Parse(args, RenderOptionTable(options, settings), &files, 1),
                            RenderHelp()))
        return kExitDone;
    if (files.empty())
        throw CliUsageError("render needs a FILE");
    if (options.out.empty())
        throw CliUsageError("render needs --out PNG");
    // An image that cannot be saved is refused before the work.
    if (const std::string why = WhyFileCannotBeReplaced(options.out); !why.empty())
        return Fail(options.out, why, kExitUsage);
    previousMessageHandler = qInstallMessageHandler(DropRuntimeFolderWarning);
    const ImageApplication application("tessaro-cli");

    ConsoleSurveyDocument survey(settings, options.verbose ? stderr : nullptr);
    if (!survey.Open(files.front()))
        return kExitFailed;

    QImage image(options.width, options.height, QImage::Format_RGB32);
    if (image.isNull())
        return Fail(options.out, "no memory for an image of that size", kExitFailed);
    SurveyStore reference;
    if (!options.reference.empty() && !ReadSurveyFileQuietly(options.reference, reference))
        return kExitFailed;
    SurveyViewRenderer renderer(survey.Document().Store(), settings);
    if (!options.reference.empty())
        renderer.SetReference(&reference, std::filesystem::path(options.reference).filename().string());
    renderer.SetClientSize(options.width, options.height);
    renderer.SetHistoryShown(options.history);
    renderer.Refresh(options.channel);  // what a click on the channel does
    {
        QPainter painter(&image);
        renderer.Render(painter);
    }
    std::string error;
    const long long bytes = WritePng(image, options.out, error);
    if (bytes < 0)
        return Fail(options.out, error, kExitFailed);
    if (options.json)
        std::fputs(RenderJson({options.out, options.width, options.height, bytes, options.channel})
                       .c_str(),
                   stdout);
    else
        std::printf("%s\n", options.out.c_str());
    std::fflush(stdout);
    return kExitDone;
}

const CliCommandRegistration registration{
    "render", "draw the survey view of a survey file as a PNG image", RunRender};

}  // namespace
