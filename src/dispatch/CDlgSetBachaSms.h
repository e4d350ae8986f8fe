#pragma once
// "배차문자 설정": the company's four dispatch SMS templates. Token buttons
// and symbol cells insert at the caret of the chosen template's box; the
// counters show each template's CP949 bytes; "미리보기" shows the chosen
// template expanded for the opener's order as the one or two 80-byte
// messages it makes; "저장" stores the chosen template whole.
#include <QDialog>
#include <QString>
#include <array>

class CObjOrder;
class CPloverApp;
class CPloverDoc;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class CDlgSetBachaSms : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1418 };
    static constexpr int kFirstCell = 10000;
    static constexpr int kCellCount = 70;
    static constexpr int kMessageBytes = 80;

    explicit CDlgSetBachaSms(CPloverDoc& doc, QWidget* parent = nullptr);
    ~CDlgSetBachaSms() override;

    const CObjOrder* m_pOrder = nullptr; // the order to preview with; not owned
    int m_nTemplate = 0;
    std::array<QString, 4> m_strTemplate;
    std::array<QString, 2> m_strPreview;

    // Runs the opening steps (done by the first show, or by tests).
    void OnInitDialog();
    // Reads the templates and shows each whole with its byte count.
    void LoadTemplates();

    void OnTemplateRadio(int index);
    void OnTokenButton(const QString& token);
    int OnCharPicked(char16_t ch);
    void OnTemplateChange(int index);
    void OnSave();
    void OnPreview();

    // Controls the tests drive: the template boxes (2057-2060), their
    // counters (1165, 1166, 1167, 1170), the preview boxes (2122, 2123) and
    // their counters (1168, 1169); a button by its id.
    QPlainTextEdit* TemplateEdit(int index) const { return m_pTemplateEdit.at(size_t(index)); }
    QLabel* TemplateCounter(int index) const { return m_pTemplateCount.at(size_t(index)); }
    QPlainTextEdit* PreviewEdit(int index) const { return m_pPreviewEdit.at(size_t(index)); }
    QLabel* PreviewCounter(int index) const { return m_pPreviewCount.at(size_t(index)); }
    QPushButton* Button(int id) const;

    // The characters of the symbol cells, in cell order.
    static QString SymbolChars();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void CreateSymbolCells();
    void ReadControls();
    void WriteControls();
    void InsertIntoChosen(const QString& text);
    void WriteTemplateCount(int index);

    CPloverDoc& m_doc;
    CPloverApp& m_app;
    bool m_bInitDone = false;
    bool m_bWriting = false;
    std::array<QPlainTextEdit*, 4> m_pTemplateEdit{};
    std::array<QLabel*, 4> m_pTemplateCount{};
    std::array<QPlainTextEdit*, 2> m_pPreviewEdit{};
    std::array<QLabel*, 2> m_pPreviewCount{};
    QButtonGroup* m_pRadio = nullptr;
    QPushButton* m_pPreview = nullptr;
};
