#pragma once
// "고객 배차 해피콜 설정": the company's happy-call texts, the courtesy SMS
// the server sends to a customer when an order is dispatched or completed.
// Adds and changes texts of at most 80 bytes, marks the dispatch and the
// completion text, deletes texts. Enter does not close it.
#include "platform/CImageList.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QVector>

class CPloverApp;
class CReportControl;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class CDlgBaechaHappyCall : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1387,
        IDC_TEXT = 2057,
        IDC_COUNT = 1165,
        IDC_CHANGE = 394,
        IDC_ADD = 353,
        IDC_DISPATCH = 462,
        IDC_COMPLETE = 352,
        IDC_DELETE = 423,
        IDC_GRID = 990,
    };
    static constexpr int SMS_MAX_BYTES = 80;

    explicit CDlgBaechaHappyCall(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgBaechaHappyCall() override;

    bool OnInitDialog();
    void LoadHappyCalls();
    void readControls();
    void writeControls();

    // Every change of the text: the 80-byte cut and the counter.
    void OnChangeText();
    void OnGridDblClick(class CReportRecord* record);
    void OnAdd();
    void OnChange();
    void OnSetDispatch();
    void OnSetComplete();
    void OnDelete();
    // Enter does not close the dialog.
    void OnOK() {}

    CReportControl* Grid() const { return m_pGrid; }
    QPlainTextEdit* TextEdit() const { return m_editText; }
    QLabel* CounterLabel() const { return m_labelCount; }

    QString m_strText;
    int m_nEditID = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The id of the first selected text; 0 without one.
    int SelectedID() const;
    void SetCounter(const QString& format, int bytes);

    CPloverApp& m_app;
    QPlainTextEdit* m_editText = nullptr;
    QLabel* m_labelCount = nullptr;
    CReportControl* m_pGrid = nullptr;
    CImageList m_imageList;
    QVector<QIcon> m_icons;
};
