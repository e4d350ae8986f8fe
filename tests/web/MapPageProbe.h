#pragma once
// Reads the client's own map page in a map view: its call log
// (window.__calls), its state (window.__state()) and any script value; and
// the fixture of the map view tests.
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/WindowMessages.h"
#include "support/RecordingWindow.h"
#include "web/CHtmlView.h"
#include "web/CMapViewBase.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace mapprobe {

constexpr int kWait_ms = 30000;

inline QVariant RunJs(CMapViewBase& view, const QString& script)
{
    QVariant result;
    bool done = false;
    view.View()->Browser()->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kWait_ms)) << qPrintable(script);
    return result;
}

inline QJsonArray Calls(CMapViewBase& view)
{
    return QJsonDocument::fromJson(RunJs(view, QStringLiteral("JSON.stringify(window.__calls)")).toString().toUtf8())
        .array();
}

inline QJsonObject State(CMapViewBase& view)
{
    return QJsonDocument::fromJson(RunJs(view, QStringLiteral("JSON.stringify(window.__state())")).toString().toUtf8())
        .object();
}

inline QStringList CallNames(const QJsonArray& calls)
{
    QStringList names;
    for (const auto& c : calls)
        names << c.toObject().value("fn").toString();
    return names;
}

// The arguments of call i.
inline QJsonArray Args(const QJsonArray& calls, int i) { return calls.at(i).toObject().value("args").toArray(); }

// The page's shapes by "group/id".
inline QHash<QString, QJsonObject> Shapes(CMapViewBase& view)
{
    QHash<QString, QJsonObject> out;
    for (const auto& s : State(view).value("shapes").toArray())
        out.insert(s.toObject().value("group").toString() + '/' + s.toObject().value("id").toString(), s.toObject());
    return out;
}

// The UM_MAP_LOADED (0, 0) messages the host got.
inline int LoadedCount(const RecordingWindow& host)
{
    int n = 0;
    for (const auto& m : host.messages)
        if (m.id == UM_MAP_LOADED && m.wParam == 0 && m.lParam == 0)
            ++n;
    return n;
}

// An application of region 1 with a profile of its own, and a host window
// for the views.
class MapPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_nServer = 1;
        host.resize(800, 600);
    }
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    // Waits until the host got that many UM_MAP_LOADED.
    bool WaitLoaded(int count) { return QTest::qWaitFor([&] { return LoadedCount(host) >= count; }, kWait_ms); }

    QTemporaryDir dir;
    CPloverApp app;
    RecordingWindow host;
};

} // namespace mapprobe
