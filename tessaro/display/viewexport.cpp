// SPDX-License-Identifier: MIT
#include "display/viewexport.h"

#include "core/filereplace.h"
#include "display/surveyviewrenderer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

// The report's device units: at this resolution a pixel of the report is about a pixel
// of a screen, so the view and the texts keep the sizes they have in the window.
constexpr int kReportDotsPerInch = 144;
constexpr int kSvgDotsPerInch = 96;
// Margin on each of the four sides. On A4 it leaves 180 by 267 mm to paint, about 1020 by 1513
// device pixels at 144 dots per inch.
constexpr qreal kReportMarginMm = 15.0;
// Text sizes in device pixels: at 144 dots per inch, 28 pixels come out as 14 points, 20 as 10 and
// 16 as 8.
constexpr int kHeadingPixels = 28;
constexpr int kTitlePixels = 20;
constexpr int kSectionPixels = 20;
constexpr int kTextPixels = 16;
constexpr int kGap = 14;

// The length is passed along with the data, so zero bytes inside a PNG or PDF do not cut the
// content short.
std::string WriteBytes(const QByteArray &bytes, const std::string &path)
{
    return ReplaceFileContent(path, std::string(bytes.constData(), size_t(bytes.size())));
}

bool SideFits(int side) { return side >= kMinImageSide && side <= kMaxImageSide; }

// Returns an empty string on success, else the reason. The image starts with undefined pixels and
// has no alpha channel, so the scene must paint every pixel.
std::string EncodePng(const SurveyViewScene &scene, QSize size, QByteArray &png)
{
    QImage image(size, QImage::Format_RGB32);
    // A failed allocation gives a null image. The largest picture, 8192 by 8192 at four bytes a
    // pixel, needs 256 MiB.
    if (image.isNull())
        return "no memory for an image of that size";
    {
        // The inner scope ends the painter before the image is encoded.
        QPainter painter(&image);
        scene.Paint(painter, size);
    }
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named here because a buffer has no file name to take it from.
    QImageWriter encoder(&buffer, "png");
    if (!encoder.write(image))
        return encoder.errorString().toStdString();
    return {};
}

std::string EncodeSvg(const SurveyViewScene &scene, QSize size, QByteArray &svg)
{
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At the resolution of a desktop screen, viewers show the picture at its pixel size.
    generator.setResolution(kSvgDotsPerInch);
    generator.setSize(size);
    // The view box equals the size, so one unit of the drawing is one pixel.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("Tessaro survey view"));
    QPainter painter;
    if (!painter.begin(&generator))
        return "the SVG picture could not be started";
    scene.Paint(painter, size);
    // Ending the painter makes the generator write out the document, so `svg` is complete on
    // return.
    painter.end();
    return {};
}

QFont TextFont(int pixels, bool bold = false, bool fixed = false)
{
    QFont font = fixed ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    if (!fixed)
        font.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, ties the text to the report's device units.
    font.setPixelSize(pixels);
    font.setBold(bold);
    // No ligatures: the report's text is copied and searched as typed ("fi", not one glyph).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Writes lines of text downwards from `top` within `width`, wrapping long lines at
// words; stops at `bottom`, so the report stays one page. Returns the next free top.
int DrawLines(QPainter &painter, const QFont &font, const QStringList &lines, int top, int width,
              int bottom)
{
    painter.setFont(font);
    // Measured for the painter's device, so that wrapping and heights match the page, not the
    // screen.
    const QFontMetrics metrics(font, painter.device());
    for (const QString &line : lines) {
        const QRect room(0, top, width, bottom - top);
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, line);
        // The first text that does not fit ends the block, even if a later, shorter one would fit.
        // With `top` at 100 and `bottom` at 130, a text 40 high is left out and 100 is returned.
        if (needed.height() > room.height())
            break;
        painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line);
        // The font's height is the least step, so an empty line still takes up a row.
        top += std::max(needed.height(), metrics.height());
    }
    return top;
}

// Drops the empty entries that closing newlines leave: "a\nb\n" gives "a" and "b". Empty lines in
// the middle stay, and an empty text gives no lines.
QStringList LinesOf(const std::string &text)
{
    QStringList lines = QString::fromStdString(text).split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Stacks the blocks down the page; `top` carries the next free position from one to the next.
void PaintReport(QPainter &painter, const SurveyReport &report, QSize page)
{
    const int width = page.width();
    const int bottom = page.height();
    painter.setPen(Qt::black);
    int top =
        DrawLines(painter, TextFont(kHeadingPixels, true), {kReportHeading}, 0, width, bottom);
    top = DrawLines(painter, TextFont(kTitlePixels), {report.title}, top, width, bottom) + kGap;

    // The view, scaled to the page's width as a picture of the window would be.
    const qreal scale = qreal(width) / kReportViewSize.width();
    // A page 600 wide gives a scale of 0.5 and a view 400 high.
    const int viewHeight = int(kReportViewSize.height() * scale);
    painter.save();
    // Moved before scaling, so that `top` counts in page pixels and not in the view's own.
    painter.translate(0, top);
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(0, 0), kReportViewSize));
    report.scene.Paint(painter, kReportViewSize);
    painter.restore();
    painter.setPen(Qt::black);
    top += viewHeight + kGap;

    if (!report.verdict.empty()) {
        top =
            DrawLines(painter, TextFont(kSectionPixels, true), {"Comparison"}, top, width, bottom);
        top = DrawLines(painter, TextFont(kTextPixels), {QString::fromStdString(report.verdict)},
                        top, width, bottom)
            + kGap;
    }
    top = DrawLines(painter, TextFont(kSectionPixels, true), {"Summary"}, top, width, bottom);
    // In a fixed-width font, text lined up with spaces stays lined up.
    top = DrawLines(painter, TextFont(kTextPixels, false, true), LinesOf(report.summary), top,
                    width, bottom)
        + kGap;

    QStringList parameters;
    for (const cParam &param : report.parameters)
        parameters << QString::fromStdString(param.key + ": " + param.value);
    top = DrawLines(painter, TextFont(kSectionPixels, true), {"Survey parameters"}, top, width,
                    bottom);
    // The last block, so its returned position is not needed. Parameters beyond the page's end are
    // left out.
    DrawLines(painter, TextFont(kTextPixels), parameters, top, width, bottom);
}

}  // namespace

// Builds a new renderer for each call, so no view state carries over from one painting to the
// next.
void SurveyViewScene::Paint(QPainter &painter, QSize size) const
{
    // Stops a debug build; a release build returns without painting anything.
    Q_ASSERT_X(store && settings, "viewexport", "a scene needs a survey and settings");
    if (!store || !settings)
        return;
    SurveyViewRenderer renderer(*store, *settings);
    if (reference)
        renderer.SetReference(reference, referenceName);
    renderer.SetHistoryShown(history);
    renderer.SetClientSize(size.width(), size.height());
    renderer.Refresh(selectedChannel);
    renderer.Render(painter);
}

// Only the part after the last dot counts: "a.svg.png" is a PNG, and "View.PNG" is one too.
ImageFormat ImageFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "png")
        return ImageFormat::Png;
    if (suffix == "svg")
        return ImageFormat::Svg;
    return ImageFormat::Unknown;
}

QString SuffixOf(ImageFormat format)
{
    // Without a default case, compilers can warn when a new format is not handled here. Unknown
    // gives an empty string.
    switch (format) {
    case ImageFormat::Png:
        return QStringLiteral("png");
    case ImageFormat::Svg:
        return QStringLiteral("svg");
    case ImageFormat::Unknown:
        break;
    }
    return {};
}

std::string ExportSurveyImage(const SurveyViewScene &scene, QSize size, const std::string &path)
{
    // Checked before any memory is taken for the picture. A default QSize has sides of -1 and is
    // refused here.
    if (!SideFits(size.width()) || !SideFits(size.height()))
        return "the picture's sides must be 1 to 8192 pixels";
    QByteArray bytes;
    std::string error;
    switch (ImageFormatOf(QString::fromStdString(path))) {
    case ImageFormat::Png:
        error = EncodePng(scene, size, bytes);
        break;
    case ImageFormat::Svg:
        error = EncodeSvg(scene, size, bytes);
        break;
    case ImageFormat::Unknown:
        return "the file name must end in .png or .svg";
    }
    // Returning before the write keeps an old file when the encoding fails.
    if (!error.empty())
        return error;
    return WriteBytes(bytes, path);
}

std::string ExportSurveyReport(const SurveyReport &report, const std::string &path)
{
    QByteArray pdf;
    {
        // The writer and the buffer live only in this scope, so the PDF is finished before its
        // bytes are looked at below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QString(kReportHeading) + ": " + report.title);
        writer.setCreator(QStringLiteral("Tessaro"));
        writer.setResolution(kReportDotsPerInch);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(
            QMarginsF(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm),
            QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&writer))
            return "the PDF document could not be started";
        // The size leaves out the margins, and the painter's origin is the corner inside them, so
        // the report is laid out from (0, 0).
        PaintReport(painter, report,
                    writer.pageLayout().paintRectPixels(writer.resolution()).size());
        painter.end();
    }
    // Keeps an old file from being replaced by an empty one.
    if (pdf.isEmpty())
        return "the PDF document came out empty";
    return WriteBytes(pdf, path);
}
