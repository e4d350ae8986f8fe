#pragma once
// Secrets of the profile (passwords the operator typed) kept out of the plain
// settings file: in the desktop keyring when one answers, otherwise in a file
// of their own beside the profile that only the user can read (0600).
#include <QString>

class CSecretStore {
public:
    enum class Backend {
        Auto,    // keyring first, the private file when no keyring answers
        File,    // the private file only (tests, machines without a keyring)
    };

    // The secret stored under section/entry; empty when there is none.
    static QString Read(const QString& section, const QString& entry);
    // Stores the secret; an empty value removes it. False when neither the
    // keyring nor the private file took it.
    static bool Write(const QString& section, const QString& entry, const QString& value);
    static bool Remove(const QString& section, const QString& entry);
    // Read, but a secret still left in the profile in the clear is moved here
    // first (kept in the profile when the store cannot take it).
    static QString ReadMovingProfile(const QString& section, const QString& entry);

    static void SetBackend(Backend backend);
    static Backend CurrentBackend();
    // The private file: beside the profile file, named after it.
    static QString FallbackFileName();
};
