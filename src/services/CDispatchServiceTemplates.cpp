// The dispatch SMS templates of a company.
#include "services/CDispatchService.h"

namespace {

// Four wide-text columns of 1,024 UTF-16 code units each.
struct tagTemplateRow {
    QString str1, str2, str3, str4;
};
constexpr int kTemplateBytes = 2 * (CDispatchService::kSmsTemplateMax + 1);
const CRowColumns<tagTemplateRow> kTemplateRow = {
    Col(&tagTemplateRow::str1, kTemplateBytes), Col(&tagTemplateRow::str2, kTemplateBytes),
    Col(&tagTemplateRow::str3, kTemplateBytes), Col(&tagTemplateRow::str4, kTemplateBytes)};

} // namespace

CResult<CDispatchService::SmsTemplates> CDispatchService::LoadSmsTemplates(int company)
{
    const CResult<tagTemplateRow> r =
        m_db.FetchOne(CDbCall("ca_BachaSmsLoad (%d)", company), kTemplateRow, OnFailure::Show);
    if (!r)
        return CResult<SmsTemplates>::Fail(r.Code());
    return CResult<SmsTemplates>(SmsTemplates{r->str1, r->str2, r->str3, r->str4});
}

CResult<int> CDispatchService::SaveSmsTemplate(int company, const QString& text, int index)
{
    // The text goes as a bound parameter: quotes in it are text.
    const CResult<int> r =
        m_db.Exec(CDbCall("ca_BachaSmsTextSave (%d,'%s',%d)", company, text, index), OnFailure::Show);
    if (r && r.Value() == kSmsTemplateTooLong)
        return CResult<int>::Fail(kSmsTemplateTooLong,
                                  QStringLiteral("배차문자는 %1자까지 저장할 수 있습니다.").arg(kSmsTemplateMax),
                                  r.Value());
    return r;
}
