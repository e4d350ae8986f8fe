#pragma once
// What an operator made of the command bars: the quick access bar's
// contents, the keys of the commands and the bars' options. Kept per
// operator in the profile, as text.
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

struct CQuickAccessItem {
    enum Kind { Command, FileMenu, NewMenu };
    Kind kind = Command;
    int id = 0;          // Command: the command
    QString caption;     // NewMenu: its caption
    QList<int> commands; // NewMenu: its commands in order
    bool operator==(const CQuickAccessItem&) const = default;
};

struct CCommandBarsCustom {
    // The bar's own items that are shown (the rest of its own are hidden).
    QList<int> shownDefaults;
    // Items the operator added, after the bar's own, in order.
    QList<CQuickAccessItem> items;
    // The keys of every command that has any.
    QHash<int, QList<QKeySequence>> keys;
    bool bShowTips = true;
    bool bKeysInTips = true;
    bool bShowMiniBar = false;
    bool operator==(const CCommandBarsCustom&) const = default;

    // Profile text of the quick access items: "175 927 | cmd:1030 file new:<caption>:1 2".
    QString QuickAccessText() const;
    bool ReadQuickAccessText(const QString& text);
    // "175=F4;187=Ctrl+N" (portable key texts, several keys of a command joined by ",").
    QString KeysText() const;
    bool ReadKeysText(const QString& text);
    QString OptionsText() const;
    void ReadOptionsText(const QString& text);

    // The command that has the key (0: none).
    int CommandOfKey(const QKeySequence& key) const;
    // Gives the key to the command, taking it from any other.
    void AssignKey(int id, const QKeySequence& key);
};
