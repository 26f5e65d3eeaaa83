#include "app/appsettings.h"

#include <QSettings>

namespace {

// The per-user settings file of the program (on Linux $XDG_CONFIG_HOME/Penholt/Tessaro.conf)
// with its group open.
class SettingsGroup {
public:
    SettingsGroup() : settings(QSettings::NativeFormat, QSettings::UserScope, "Penholt", "Tessaro")
    {
        settings.beginGroup("Settings");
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
}

void WriteAppSettings(const AppSettings &settings)
{
    SettingsGroup group;
    group->setValue("TestKey", "TestValue");
    group->setValue("IpAddress", quint32(settings.ipAddress));
    group->setValue("Path", settings.path);
    group->sync();
}
