// SPDX-License-Identifier: MIT
// Writes what the survey view shows into files: a PNG or SVG picture of the view at any
// size, and a one-page PDF report with the view, the survey's summary and parameters.
// Everything is painted by the same renderer as the window and tessaro-cli render, and
// each file is encoded in memory first and then replaces the old one in one step.
#pragma once

#include "core/param.h"

#include <QSize>
#include <QString>

#include <string>
#include <vector>

class QPainter;
class SurveySettings;
class SurveyStore;

// What the survey view shows, ready to be painted at any size: the survey, the settings
// of the moment and the channel selected in the view.
struct SurveyViewScene {
    const SurveyStore *store = nullptr;
    const SurveySettings *settings = nullptr;
    int selectedChannel = -1;  // none
    // A survey compared with, drawn as the view draws it; none when null.
    const SurveyStore *reference = nullptr;
    std::string referenceName = {};
    // Whether the channel history is drawn under the channel graph, as View > History shows it.
    bool history = false;

    // Paints every pixel of a view of that size, as the window would show it.
    void Paint(QPainter &painter, QSize size) const;
};

enum class ImageFormat { Unknown, Png, Svg };

// By the file name's suffix, in any case: ".png" or ".svg".
ImageFormat ImageFormatOf(const QString &path);
// The suffix that names a format's files, without the dot ("png", "svg").
QString SuffixOf(ImageFormat format);

// The sides an exported picture may have, in pixels, as for tessaro-cli render.
inline constexpr int kMinImageSide = 1;
inline constexpr int kMaxImageSide = 8192;

// Writes the scene at that size into `path` in the format its suffix names. Empty on
// success, else why not; a failure leaves any old file as it was.
std::string ExportSurveyImage(const SurveyViewScene &scene, QSize size, const std::string &path);

// The content of the one-page report.
struct SurveyReport {
    SurveyViewScene scene;
    QString title;        // the survey's name, e.g. its file name
    std::string summary;  // lines ending in "\n", as FormatSurveySummary gives them
    std::vector<cParam> parameters;
    std::string verdict;  // a comparison's verdict; printed only when not empty
};

// The report's heading line above the survey's name.
inline constexpr char kReportHeading[] = "Tessaro survey report";
// The size in pixels at which the report paints the view before fitting it to the page:
// the window's usual size, so texts and graphs keep their usual proportions.
inline constexpr QSize kReportViewSize{1200, 800};

// Writes the report as a one-page A4 PDF. Empty on success, else why not; a failure
// leaves any old file as it was.
std::string ExportSurveyReport(const SurveyReport &report, const std::string &path);
