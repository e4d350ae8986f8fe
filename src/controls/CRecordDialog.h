#pragma once
// The frame of a record dialog (a customer, a rider, a fare table, an
// operator): one record of a domain, edited in a dialog.
//   Open(id)  loads the record through the domain's service (id 0: a new
//             one) and writes it into the controls;
//   onOk()    reads the controls back into a copy of the record, runs the
//             checks in their order (the first that fails says why and takes
//             the focus), saves through the service and publishes what
//             changed on the document's hub, then closes the dialog. A
//             refusal of the service is shown and the dialog stays open.
// Fields the form does not show keep the values the record was loaded with.
// A concrete dialog lays out its controls, fills Fields() and Checks(), and
// gives the three steps that name its domain:
//
//     class CDlgRider : public CRecordDialog<CRiderRecord> {
//     public:
//         CDlgRider(CPloverApp& app, CChangeHub* hub, QWidget* parent)
//             : CRecordDialog(&CRiderRecord::nRiderID, hub, parent), m_app(app)
//         {
//             ... the controls ...
//             Fields().Text(m_editName, &CRiderRecord::strName, 20).Number(m_editNo, &CRiderRecord::nNo);
//             Checks().Require(m_editName, &CRiderRecord::strName, QStringLiteral("이름을 입력하세요."));
//         }
//     protected:
//         CResult<CRiderRecord> LoadRecord(int id) override { return CRiderService(m_app).Load(id); }
//         CResult<int> SaveRecord(const CRiderRecord& r) override { return CRiderService(m_app).Save(r); }
//         void PublishSaved(CChangeHub& hub, const CRiderRecord& r, bool added) override
//         {
//             hub.Publish(CRiderChange{r.nRiderID, added ? RiderAdded : RiderContent});
//         }
//     };
#include "document/CChangeHub.h"
#include "platform/MessageBox.h"
#include "services/CResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// The table of a record's fields and the controls that show them.
template <class Record>
class CRecordFields {
public:
    struct Field {
        QWidget* control = nullptr;
        std::function<void(const Record&)> write; // record -> control
        std::function<void(Record&)> read;        // control -> record
    };

    // Text; a maximum length (0: none) limits what can be typed.
    CRecordFields& Text(QLineEdit* edit, QString Record::*member, int maxLength = 0)
    {
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        return Add(
            edit, [edit, member](const Record& r) { edit->setText(r.*member); },
            [edit, member](Record& r) { r.*member = edit->text(); });
    }
    CRecordFields& Text(QPlainTextEdit* edit, QString Record::*member)
    {
        return Add(
            edit, [edit, member](const Record& r) { edit->setPlainText(r.*member); },
            [edit, member](Record& r) { r.*member = edit->toPlainText(); });
    }
    // A whole number typed as digits; an empty field reads 0.
    CRecordFields& Number(QLineEdit* edit, int Record::*member)
    {
        edit->setValidator(new QIntValidator(edit));
        return Add(
            edit, [edit, member](const Record& r) { edit->setText(QString::number(r.*member)); },
            [edit, member](Record& r) { r.*member = edit->text().trimmed().toInt(); });
    }
    // A flag kept as 0 or 1.
    CRecordFields& Check(QCheckBox* box, int Record::*member)
    {
        return Add(
            box, [box, member](const Record& r) { box->setChecked(r.*member != 0); },
            [box, member](Record& r) { r.*member = box->isChecked() ? 1 : 0; });
    }
    // A choice kept as the item's data (its index where the items carry none);
    // a value no item has selects none.
    CRecordFields& Choice(QComboBox* combo, int Record::*member)
    {
        return Add(
            combo,
            [combo, member](const Record& r) {
                int index = combo->findData(r.*member);
                if (index < 0 && !combo->itemData(0).isValid() && r.*member >= 0 && r.*member < combo->count())
                    index = r.*member;
                combo->setCurrentIndex(index);
            },
            [combo, member](Record& r) {
                const QVariant data = combo->currentData();
                r.*member = data.isValid() ? data.toInt() : combo->currentIndex();
            });
    }
    CRecordFields& Date(QDateTimeEdit* edit, QDateTime Record::*member)
    {
        return Add(
            edit, [edit, member](const Record& r) { edit->setDateTime(r.*member); },
            [edit, member](Record& r) { r.*member = edit->dateTime(); });
    }
    // Any other control, with its own two directions.
    CRecordFields& Add(QWidget* control, std::function<void(const Record&)> write, std::function<void(Record&)> read)
    {
        m_fields.push_back(Field{control, std::move(write), std::move(read)});
        return *this;
    }

    void Write(const Record& record) const
    {
        for (const Field& f : m_fields)
            f.write(record);
    }
    void Read(Record& record) const
    {
        for (const Field& f : m_fields)
            f.read(record);
    }
    const std::vector<Field>& All() const { return m_fields; }

private:
    std::vector<Field> m_fields;
};

// The checks a record passes before it is saved, in the order they run.
template <class Record>
class CRecordChecks {
public:
    struct Check {
        QWidget* focus = nullptr; // the control that takes the focus when it fails
        std::function<bool(const Record&)> passes;
        QString message;
    };

    CRecordChecks& Add(QWidget* focus, std::function<bool(const Record&)> passes, QString message)
    {
        m_checks.push_back(Check{focus, std::move(passes), std::move(message)});
        return *this;
    }
    // A text that may not be empty or blank.
    CRecordChecks& Require(QWidget* focus, QString Record::*member, QString message)
    {
        return Add(
            focus, [member](const Record& r) { return !(r.*member).trimmed().isEmpty(); }, std::move(message));
    }
    // The first check the record fails; null when it passes them all.
    const Check* FirstFailed(const Record& record) const
    {
        for (const Check& c : m_checks)
            if (!c.passes(record))
                return &c;
        return nullptr;
    }

private:
    std::vector<Check> m_checks;
};

template <class Record>
class CRecordDialog : public QDialog {
public:
    // Loads record `id` (0: a new one, as NewRecord() makes it) and shows it;
    // false, after the service's message, when it cannot be loaded.
    bool Open(int id)
    {
        if (id == 0) {
            m_record = NewRecord();
        } else {
            CResult<Record> loaded = LoadRecord(id);
            if (!loaded) {
                Tell(loaded.Message(), MB_ICONERROR);
                return false;
            }
            m_record = std::move(loaded.Value());
        }
        m_bNew = id == 0;
        writeControls();
        return true;
    }

    // The record to the controls, and back.
    void writeControls() { m_fields.Write(m_record); }
    void readControls() { m_fields.Read(m_record); }

    // 확인: checks, save, publish, close.
    void onOk()
    {
        Record edited = m_record;
        m_fields.Read(edited);
        if (const auto* failed = m_checks.FirstFailed(edited)) {
            Tell(failed->message, MB_ICONINFORMATION);
            if (failed->focus)
                failed->focus->setFocus();
            return;
        }
        const CResult<int> saved = SaveRecord(edited);
        if (!saved) {
            Tell(saved.Message(), MB_ICONERROR);
            return;
        }
        edited.*m_idField = saved.Value();
        m_record = std::move(edited);
        const bool added = std::exchange(m_bNew, false);
        if (m_pHub)
            PublishSaved(*m_pHub, m_record, added);
        accept();
    }

    const Record& GetRecord() const { return m_record; }
    int RecordID() const { return m_record.*m_idField; }
    bool IsNew() const { return m_bNew; }

protected:
    // The record's id field; the hub may be null (nothing is published).
    CRecordDialog(int Record::*idField, CChangeHub* hub, QWidget* parent = nullptr)
        : QDialog(parent), m_idField(idField), m_pHub(hub)
    {
    }

    virtual Record NewRecord() { return Record(); }
    virtual CResult<Record> LoadRecord(int id) = 0;
    // The saved record's id, or a failure with the service's message.
    virtual CResult<int> SaveRecord(const Record& record) = 0;
    virtual void PublishSaved(CChangeHub& hub, const Record& record, bool added) = 0;

    CRecordFields<Record>& Fields() { return m_fields; }
    CRecordChecks<Record>& Checks() { return m_checks; }

private:
    // The boxes carry the dialog's title; a failure the call's error policy
    // has answered already has no text.
    void Tell(const QString& text, unsigned icon)
    {
        if (!text.isEmpty())
            ShowMessageBox(text, windowTitle(), MB_OK | icon);
    }

    int Record::*m_idField;
    CChangeHub* m_pHub;
    Record m_record{};
    bool m_bNew = true;
    CRecordFields<Record> m_fields;
    CRecordChecks<Record> m_checks;
};
