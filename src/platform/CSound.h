#pragma once
// Sound playback stand-in. A request is remembered (last file, count) and
// nothing is played: the notices are short and the desktop has no wave
// player we can rely on. Tests read the requests back.
#include <QString>

class CSound {
public:
    // Plays a wave file of the program folder without waiting and without a
    // fallback sound when the file is missing.
    static void PlayAsync(const QString& file);

    static int RequestCount();
    static QString LastRequest();
    static void ResetRequests();
};
