#include "platform/CProfile.h"

#include <QSettings>

#include <limits>

namespace {
std::unique_ptr<QSettings>& Instance()
{
    static std::unique_ptr<QSettings> settings;
    return settings;
}
QString& OverridePath()
{
    static QString path;
    return path;
}
QString Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}
} // namespace

QSettings& CProfile::Settings()
{
    auto& s = Instance();
    if (!s) {
        if (!OverridePath().isEmpty())
            s = std::make_unique<QSettings>(OverridePath(), QSettings::IniFormat);
        else
            s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Corvantis"), QStringLiteral("Corvantis"));
    }
    return *s;
}

void CProfile::SetFileOverride(const QString& path)
{
    if (Instance())
        Instance()->sync();
    Instance().reset();
    OverridePath() = path;
}

QString CProfile::FileName() { return Settings().fileName(); }
bool CProfile::Sync()
{
    QSettings& settings = Settings();
    settings.sync();
    if (settings.status() != QSettings::FormatError)
        return settings.status() == QSettings::NoError;
    // The file was damaged when it was read, and QSettings keeps saying so
    // after a write that made it whole again: a fresh read of the file tells
    // whether this write went through. Once it did, the file is read anew,
    // so that later writes report their own outcome.
    const QSettings written(settings.fileName(), QSettings::IniFormat);
    if (written.status() != QSettings::NoError)
        return false;
    Instance().reset();
    return true;
}

namespace {
// A write goes to memory until the next sync: it fails only when the file
// could not be written before (a damaged file that was read is no failure).
bool WriteGoesOn(const QSettings& settings) { return settings.status() != QSettings::AccessError; }
} // namespace

int CProfile::GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    // A value is a 32-bit number: one outside that range (or not a number)
    // is the default, never a value cut to 32 bits.
    const QVariant v = Settings().value(Key(section, entry));
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const qlonglong n = v.typeId() == QMetaType::QString ? v.toString().toLongLong(&ok) : v.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return defaultValue;
    return int(n);
}

int CProfile::GetProfileInt(const QString& section, const QString& entry, int defaultValue, int min, int max)
{
    const int v = GetProfileInt(section, entry, defaultValue);
    return v < min || v > max ? defaultValue : v;
}

bool CProfile::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    Settings().setValue(Key(section, entry), value);
    return WriteGoesOn(Settings());
}

QString CProfile::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    const QVariant v = Settings().value(Key(section, entry));
    return v.isValid() ? v.toString() : defaultValue;
}

bool CProfile::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    Settings().setValue(Key(section, entry), value);
    return WriteGoesOn(Settings());
}

QByteArray CProfile::GetProfileBinary(const QString& section, const QString& entry)
{
    return Settings().value(Key(section, entry)).toByteArray();
}

bool CProfile::WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value)
{
    Settings().setValue(Key(section, entry), value);
    return WriteGoesOn(Settings());
}

bool CProfile::HasEntry(const QString& section, const QString& entry)
{
    return Settings().contains(Key(section, entry));
}

void CProfile::RemoveEntry(const QString& section, const QString& entry)
{
    Settings().remove(Key(section, entry));
}
