// SPDX-License-Identifier: MIT
// The Qt application object for programs that paint into images: fonts need a GUI
// application, an image needs no display. Unless the user names a platform through
// QT_QPA_PLATFORM, Qt runs offscreen, so the pictures come out the same with or without a
// desktop. One per process, created before any font or image.
#pragma once

#include <array>
#include <memory>
#include <string>

class QGuiApplication;

class ImageApplication {
public:
    explicit ImageApplication(const std::string &programName);
    ~ImageApplication();
    ImageApplication(const ImageApplication &) = delete;
    ImageApplication &operator=(const ImageApplication &) = delete;

private:
    // The arguments must outlive the application object.
    std::string name;
    std::string platformOption = "-platform";
    std::string platform = "offscreen";
    std::array<char *, 4> argv{};
    int argc = 0;
    std::unique_ptr<QGuiApplication> application;
};
