#pragma once
// The controls of a record dialog built in code, kept by their dialog ids,
// and the builders of its labelled cells: a label in one grid column and the
// control in the next.
#include <QHash>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateTime;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

class CFormControls {
public:
    explicit CFormControls(QWidget* owner) : m_owner(owner) {}

    // Keeps `w` under `id` (its object name too) and returns it.
    template <class W>
    W* Make(int id, W* w)
    {
        Keep(id, w);
        return w;
    }
    QWidget* Control(int id) const { return m_controls.value(id); }
    const QHash<int, QWidget*>& All() const { return m_controls; }
    QLineEdit* Edit(int id) const;
    QComboBox* Combo(int id) const;
    QCheckBox* Check(int id) const;
    QDateTimeEdit* Date(int id) const;
    QPlainTextEdit* Text(int id) const;

    // A titled group at the end of `column`, and its grid.
    QGridLayout* Group(QVBoxLayout* column, const QString& title) const;
    QLabel* Label(QGridLayout* grid, int row, int col, const QString& text) const;
    // An edit; `maxLength` 0 keeps the default length.
    QLineEdit* AddEdit(QGridLayout* grid, int row, int col, int id, const QString& text, int maxLength = 0);
    // A combo; without a label when `text` is empty.
    QComboBox* AddCombo(QGridLayout* grid, int row, int col, int id, const QString& text);
    // A check over both columns.
    QCheckBox* AddCheck(QGridLayout* grid, int row, int col, int id, const QString& text);
    // A date picker from 1899-12-30 (the zero date), with or without the time;
    // at the zero date it shows nothing.
    QDateTimeEdit* AddDate(QGridLayout* grid, int row, int col, int id, const QString& text, bool withTime);
    // Shows a date in such a picker: no date (IsNoDate) as the blank zero date.
    static void SetDate(QDateTimeEdit* edit, const QDateTime& value);
    // A text of `lines` lines over three columns; Tab leaves it.
    QPlainTextEdit* AddMemo(QGridLayout* grid, int row, int col, int id, const QString& text, int lines);

private:
    void Keep(int id, QWidget* w);

    QWidget* m_owner;
    QHash<int, QWidget*> m_controls;
};
