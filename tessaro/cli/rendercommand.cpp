// tessaro-cli render: read a survey file as stats does, select a channel as a click in the
// channel graph would, and write the survey view, as the window would show it, as a PNG.
#include "clicommand.h"
#include "cliconsole.h"
#include "clioptions.h"

#include "display/imageapplication.h"
#include "display/surveyviewrenderer.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr int kMaxImageSide = 8192;

struct RenderOptions {
    std::string out;
    int width = 1200;
    int height = 800;
    int channel = -1;  // none selected
    bool history = false;
};

std::vector<cmdline::Option> RenderOptionTable(RenderOptions &options)
{
    return {
        {"--out", "PNG", "the image file to write (required)",
         [&](const std::string &value) {
             if (value.empty())
                 throw CliUsageError("option --out needs a file name");
             options.out = value;
         }},
        {"--width", "W", "image width in pixels, 1..8192 (default: 1200)",
         [&](const std::string &value) {
             options.width = int(ParseIntegerOption("width", value, 1, kMaxImageSide));
         }},
        {"--height", "H", "image height in pixels, 1..8192 (default: 800)",
         [&](const std::string &value) {
             options.height = int(ParseIntegerOption("height", value, 1, kMaxImageSide));
         }},
        {"--channel", "C", "select channel C, as a click in the channel graph does (default: none)",
         [&](const std::string &value) {
             options.channel = int(ParseIntegerOption("channel", value, kFirstChannel, kLastChannel));
         }},
        {"--history", "", "add the channel history under the channel graph",
         [&](const std::string &) { options.history = true; }},
    };
}

std::string RenderHelp()
{
    RenderOptions options;
    return CliCommandHelp(
        "tessaro-cli render FILE --out PNG [OPTION]...",
        "Reads a survey file as stats does and draws the survey view, as the window shows it,\n"
        "into a PNG image; prints the image's path. Needs no display. Exit 1 when the file\n"
        "cannot be read or the image cannot be written, 2 for a usage error.\n",
        RenderOptionTable(options));
}

// Encodes first, then replaces the file in one step, so that a failure leaves no
// half-written image behind.
bool WritePng(const QImage &image, const std::string &path, std::string &error)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter encoder(&buffer, "png");
    if (!encoder.write(image)) {
        error = encoder.errorString().toStdString();
        return false;
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

int Fail(const std::string &path, const std::string &reason)
{
    std::fprintf(stderr, "tessaro-cli: cannot write '%s': %s\n", path.c_str(), reason.c_str());
    return kExitFailed;
}

int RunRender(const std::vector<std::string> &args)
{
    SurveySettingsHolder settings;
    RenderOptions options;
    std::vector<std::string> files;
    if (AnswerHelpOrVersion(ParseCliOptions(args, settings, RenderOptionTable(options), &files, 1),
                            RenderHelp()))
        return kExitStopped;
    if (files.empty())
        throw CliUsageError("render needs a FILE");
    if (options.out.empty())
        throw CliUsageError("render needs --out PNG");
    const ImageApplication application("tessaro-cli");

    ConsoleSurveyDocument survey(settings);
    if (!survey.Document().OpenCsvFile(files.front()))
        return kExitFailed;

    QImage image(options.width, options.height, QImage::Format_RGB32);
    if (image.isNull())
        return Fail(options.out, "no memory for an image of that size");
    SurveyViewRenderer renderer(survey.Document().Store(), settings);
    renderer.SetClientSize(options.width, options.height);
    renderer.SetHistoryShown(options.history);
    renderer.Refresh(options.channel);  // what a click on the channel does
    {
        QPainter painter(&image);
        renderer.Render(painter);
    }
    std::string error;
    if (!WritePng(image, options.out, error))
        return Fail(options.out, error);
    std::printf("%s\n", options.out.c_str());
    std::fflush(stdout);
    return kExitStopped;
}

const CliCommandRegistration registration{
    "render", "draw the survey view of a survey file as a PNG image", RunRender};

}  // namespace
