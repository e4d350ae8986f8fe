#pragma once
// "공지사항": writes a new notice or edits one. The opener sets m_nNoticeID
// (edit) or m_nAudience (new), calls OnInitDialog and runs it; Accepted
// means the notice was saved, and the members hold what was saved.
#include <QDateTime>
#include <QDialog>
#include <QString>

class CPloverApp;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgNotice : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1240 };
    explicit CDlgNotice(CPloverApp& app, QWidget* parent = nullptr);

    int m_nNoticeID = 0;     // 0: a new notice
    int m_bUse = 1;          // 589
    QString m_strTitle;      // 941
    QString m_strContent;    // 867
    QString m_strWriter;     // 947
    int m_nAudience = 0;     // 655: 0 전체회사, 1 소속회사, 2 전체기사, 3 소속기사
    QDateTime m_dtWritten;   // 717: now for a new notice, the stored date of a loaded one
    int m_nAuthorCompany = 0;

    // Which fields a company may change.
    static bool CanEditWriter(int companyCode);
    static bool CanEditAudience(int companyCode);

    bool OnInitDialog();
    // Reads the notice of m_nNoticeID; false (and nothing may be saved) when
    // it cannot be read.
    bool LoadNotice();
    void OnOK();
    void readControls();
    void writeControls();

    QPushButton* OkButton() const { return m_btnOk; }
    QLineEdit* WriterEdit() const { return m_editWriter; }
    QComboBox* AudienceList() const { return m_comboAudience; }
    QDateTimeEdit* DatePicker() const { return m_dtPicker; }

private:
    CPloverApp& m_app;
    QCheckBox* m_checkUse = nullptr;
    QLineEdit* m_editTitle = nullptr;
    QPlainTextEdit* m_editContent = nullptr;
    QLineEdit* m_editWriter = nullptr;
    QComboBox* m_comboAudience = nullptr;
    QDateTimeEdit* m_dtPicker = nullptr;
    QPushButton* m_btnOk = nullptr;
};
