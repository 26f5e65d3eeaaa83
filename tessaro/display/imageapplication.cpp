// SPDX-License-Identifier: MIT
#include "display/imageapplication.h"

#include <QGuiApplication>

// Keeps the arguments in members because QGuiApplication holds on to argc and argv; an empty
// QT_QPA_PLATFORM counts as unset.
ImageApplication::ImageApplication(const std::string &programName) : name(programName)
{
    argv = {name.data(), platformOption.data(), platform.data(), nullptr};
    argc = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? 3 : 1;
    if (argc == 1)
        argv[1] = nullptr;
    application = std::make_unique<QGuiApplication>(argc, argv.data());
}

// Defaulted here, where QGuiApplication is a complete type that unique_ptr can delete.
ImageApplication::~ImageApplication() = default;
