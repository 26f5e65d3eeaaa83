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

const char kRenderUsage[] =
    "tessaro-cli render FILE --out PNG [--width W] [--height H] [--channel C]\n"
    "                   [--window W] [--antenna all|1..7] [--range FIRST-LAST]";

constexpr int kMaxImageSide = 8192;

struct RenderOptions {
    std::string file;
    std::string out;
    int width = 1200;
    int height = 800;
    int channel = -1;  // none selected
};

RenderOptions ParseRenderOptions(const std::vector<std::string> &args, SurveySettingsHolder &settings)
{
    if (args.empty() || args[0].rfind("--", 0) == 0)
        throw CliUsageError("render needs a FILE");
    RenderOptions options;
    options.file = args[0];
    ParseCliOptions({args.begin() + 1, args.end()}, "render", settings, {
        {"--out", [&](const std::string &value) {
             if (value.empty())
                 throw CliUsageError("option --out needs a file name");
             options.out = value;
         }},
        {"--width", [&](const std::string &value) {
             options.width = int(ParseIntegerOption("width", value, 1, kMaxImageSide));
         }},
        {"--height", [&](const std::string &value) {
             options.height = int(ParseIntegerOption("height", value, 1, kMaxImageSide));
         }},
        {"--channel", [&](const std::string &value) {
             options.channel = int(ParseIntegerOption("channel", value, kFirstChannel, kLastChannel));
         }},
    });
    if (options.out.empty())
        throw CliUsageError("render needs --out PNG");
    return options;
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
    const RenderOptions options = ParseRenderOptions(args, settings);
    const ImageApplication application("tessaro-cli");

    ConsoleSurveyDocument survey(settings);
    if (!survey.Document().OpenCsvFile(options.file))
        return kExitFailed;

    QImage image(options.width, options.height, QImage::Format_RGB32);
    if (image.isNull())
        return Fail(options.out, "no memory for an image of that size");
    SurveyViewRenderer renderer(survey.Document().Store(), settings);
    renderer.SetClientSize(options.width, options.height);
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

const CliCommandRegistration registration{"render", kRenderUsage, RunRender};

}  // namespace
