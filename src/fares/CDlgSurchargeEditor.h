#pragma once
// What the three surcharge rule editors share: the unit combo, amount edits
// rewritten as money when they lose focus, hour edits checked for 0 to 23
// when they lose focus, the overwrite question, placement beside the owner
// and Enter that never closes. Each editor ends with OK only after a save.
#include <QDialog>
#include <QString>

#include <functional>

class CPloverApp;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

class CDlgSurchargeEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSaveId = 353;
    static constexpr int kCloseId = 2;

    // The surcharge dialog beside which the editor opens (it has no parent).
    QWidget* m_pOwner = nullptr;

    // Moves the editor 3 pixels right of the owner's client area, its top 22
    // pixels above the owner's client top.
    void PlaceBesideOwner();
    // The preset members into the controls, and the placement.
    void OnInitDialog();
    virtual void WriteControls() = 0;
    // "저장": the editor's test, question, set and cache reload.
    virtual void OnSave() = 0;

    QPushButton* SaveButton() const { return m_pSave; }
    QPushButton* CloseButton() const { return m_pClose; }

public slots:
    // Enter does nothing on the editors.
    void accept() override {}

protected:
    CDlgSurchargeEditor(CPloverApp& app, int idd, const QString& caption, const QString& closeCaption,
                        QWidget* parent);

    QLineEdit* AddEdit(int row, int col, int id, const QString& label);
    QComboBox* AddCombo(int row, int col, int id, const QStringList& items);
    static QStringList UnitItems();
    // Amount edits become money on focus-out; hour edits are range checked.
    void WatchMoney(QLineEdit* edit);
    void WatchHour(QLineEdit* edit);
    // An hour edit's value; false after "정수를 입력하십시오." (focus put back).
    static bool ReadHour(QLineEdit* edit, int& value);
    // The count of stored rules with the key: false stops the save (a failed
    // call, or the operator kept the stored one). `existing` is set when the
    // operator chose to overwrite.
    bool AskOverwrite(int count, bool& existing);
    // After a set: the refusal shown and false, or the editor closed with OK.
    bool Finish(bool ok, const QString& message);
    bool eventFilter(QObject* watched, QEvent* event) override;

    CPloverApp& m_app;
    QGridLayout* m_pForm = nullptr;

private:
    void OnMoneyLeft(QLineEdit* edit);
    void OnHourLeft(QLineEdit* edit);

    QPushButton* m_pSave = nullptr;
    QPushButton* m_pClose = nullptr;
    QList<QLineEdit*> m_moneyEdits;
    QList<QLineEdit*> m_hourEdits;
};
