// SPDX-License-Identifier: MIT
#include "app/appsettings.h"

#include <QSettings>

namespace {

// The per-user settings file of the program (on Linux $XDG_CONFIG_HOME/Penholt/Tessaro.conf)
// with one of its groups open.
class SettingsGroup {
public:
    explicit SettingsGroup(const char *name = "Settings")
        : settings(QSettings::NativeFormat, QSettings::UserScope, "Penholt", "Tessaro")
    {
        settings.beginGroup(name);
    }
    QSettings *operator->() { return &settings; }

private:
    QSettings settings;
};

}  // namespace

void ReadAppSettings(AppSettings &settings)
{
    SettingsGroup group;
    bool ok = false;
    const qulonglong address = group->value("IpAddress", qulonglong(kDefaultIpAddress)).toULongLong(&ok);
    settings.ipAddress = ok && address <= 0xFFFFFFFFu ? uint32_t(address) : kDefaultIpAddress;
    settings.path = group->value("Path", QString()).toString();
    SettingsGroup session("Session");
    // Anything but the two values a write leaves keeps the default (off).
    settings.resumeAfterFault = session->value("ResumeAfterFault").toString() == "true";
}

void WriteAppSettings(const AppSettings &settings)
{
    SettingsGroup group;
    group->setValue("TestKey", "TestValue");
    group->setValue("IpAddress", quint32(settings.ipAddress));
    group->setValue("Path", settings.path);
    group->sync();
    SettingsGroup session("Session");
    session->setValue("ResumeAfterFault", settings.resumeAfterFault);
    session->sync();
}
