#pragma once
// The program's registry profile, kept in an INI file through QSettings
// (organisation "Corvantis"). Tests point it at a file of their own.
#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

class CProfile {
public:
    static int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
    // The same for a setting that makes sense only from min to max: a value
    // outside that range reads as the default.
    static int GetProfileInt(const QString& section, const QString& entry, int defaultValue, int min, int max);
    static bool WriteProfileInt(const QString& section, const QString& entry, int value);
    static QString GetProfileString(const QString& section, const QString& entry,
                                    const QString& defaultValue = QString());
    static bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    static QByteArray GetProfileBinary(const QString& section, const QString& entry);
    static bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value);
    static bool HasEntry(const QString& section, const QString& entry);
    static void RemoveEntry(const QString& section, const QString& entry);

    // Where the profile lives; an empty path returns to the user's own file.
    static void SetFileOverride(const QString& path);
    static QString FileName();
    // Writes pending changes; false when the file could not be written.
    static bool Sync();

private:
    static QSettings& Settings();
};
