/*
 * Turns the plain values of one order into the ordered button list of the message bar, and its
 * texts into the bar's markup. MessageBarButtons first handles the limited case and returns early;
 * otherwise it appends state buttons, then share buttons, then the program share button, and the
 * order of the calls is the order on the bar. Nothing is kept between calls.
 */
#include "orders/board/CMessageBarButtons.h"

namespace {

bool In(int v, std::initializer_list<int> set)
{
    for (int x : set)
        if (v == x)
            return true;
    return false;
}

} // namespace

QVector<CBarButton> MessageBarButtons(const CMessageBarContext& c)
{
    QVector<CBarButton> out;
    auto add = [&out](int id, const char* caption, const char* tooltip) {
        out.append(CBarButton{id, QString::fromUtf8(caption), QString::fromUtf8(tooltip)});
    };
    const int s = c.nState;
    const int K = c.nShareKind;
    const bool F = c.bForeign;

    // A limited order gets at most three buttons, less the one for its current state: state 3
    // gives all three, state 4 gives 1148 and 1149, state 0 gives none.
    const bool limited = (!c.bOwnerIsOwnCompany && c.nForeignOrderMode == 1) || (F && c.nCarKind == 4);
    if (limited) {
        if (In(s, {3, 5, 6}))
            add(1147, "진행", "진행 처리");
        if (In(s, {3, 4, 6}))
            add(1148, "픽업", "픽업 처리");
        if (In(s, {3, 4, 5}))
            add(1149, "완료", "완료 처리");
        return out;
    }

    const bool handedOver = K == 3 || K == 4;
    const bool own = !F && !handedOver;
    // Own and passed exclude each other through F. A foreign order of kind 4 whose target is not
    // in the own centre is neither, so the buttons that need acts are left out.
    const bool passed = F && (K == 3 || (K == 4 && c.bTargetInOwnCenter));
    const bool acts = own || passed;
    if (s != 0 && acts)
        add(1143, "대기", "대기 상태");
    if (s != 1 && acts)
        add(1144, "예약", "예약 상태");
    if (s != 2 && acts)
        add(1145, "접수", "접수 상태");
    if (s != 3 && acts)
        add(1146, "배차...", "개별 배차");
    // An own order must already be in one of the states 3 to 6, while a passed one may jump from
    // any other state: in state 0 only the passed order gets this button.
    if ((own && In(s, {3, 5, 6})) || (passed && s != 4))
        add(1147, "진행", "진행 처리");
    if ((own && In(s, {3, 4, 6})) || (passed && s != 5))
        add(1148, "픽업", "픽업 처리");
    if ((own && In(s, {3, 4, 5})) || (passed && s != 6))
        add(1149, "완료", "완료 처리");
    if ((own && s != 7) || (!F && handedOver && !In(s, {5, 6, 7})))
        add(1150, "취소...", "취소 처리");
    if (s != 8 && acts)
        add(32930, "문의", "문의 처리");
    if (!F && handedOver && s != 5 && s != 6)
        add(32896, "오더넘김취소", "오더넘김취소처리");
    if (!F)
        add(32821, "오더 수정", "오더 수정");

    auto whole = [&] { add(179, "전체 공유", "전체 공유 처리"); };
    auto coalition = [&] { add(32914, "연합 공유", "연합 공유 처리"); };
    auto group = [&] {
        if (c.nOwnerGroupShare > 0)
            add(181, "그룹 공유", "그룹 공유 처리");
    };
    auto inner = [&] {
        if (c.nOwnerInnerShare > 0)
            add(32915, "내부 공유", "내부 공유 처리");
    };
    auto cancel = [&] { add(180, "공유 취소", "공유 취소 처리"); };
    // Shares id 179 with whole() under another caption. The two never meet, as a single branch
    // below runs.
    auto start = [&] { add(179, "공유 시작", "공유 시작 처리"); };

    // For kinds 1, 2, 5 and from 6 up, the share button left out is the one for the share already
    // in force, and cancel takes its place.
    if (c.bOwnerKnown) {
        if (K == 0) {
            whole(); coalition(); group(); inner();
        } else if (K == 1) {
            coalition(); group(); inner(); cancel();
        } else if (K == 2) {
            whole(); coalition(); inner(); cancel();
        } else if (K == 5) {
            whole(); group(); inner(); cancel();
        } else if (K >= 6) {
            whole(); coalition(); group(); cancel();
        } else if (K == 3 && F) {
            start();
        } else if (handedOver) {
            if (F && s != 4 && passed)
                cancel();
        }
    } else if ((K == 0 && !F) || (K == 3 && F)) {
        start();
    } else if ((s != 0 && !F && !handedOver) || (s != 4 && passed)) {
        cancel();
    }

    const bool programCompany = c.nSecondCompanyID == c.nCompanyCode || c.nOwnerCompanyID == c.nCompanyCode
                                || c.nOwnerParentCode == c.nCompanyCode;
    if (programCompany && (c.nLoginGroupCode == 2000 || c.nLoginGroupCode == 10000))
        add(32918, c.bProgramShared ? "플사공유 취소" : "플사공유", "프로그램사 공유");
    return out;
}

QString EscapeBarText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1Char('_'));
    out.replace(QLatin1Char('<'), QLatin1Char('['));
    out.replace(QLatin1Char('>'), QLatin1Char(']'));
    return out;
}

QString MessageBarMarkup(int state, const QString& customer, const QString& start, const QString& dest)
{
    // The four-argument arg() replaces all markers in one pass, so a "%3" typed in a customer name
    // stays as text. State 2 gives image 1019.
    return QStringLiteral("<StackPanel Orientation='Horizontal'>        <Image Source='%1'/>\t\t"
                          "<TextBlock Padding='3, 0, 0, 0' VerticalAlignment='Center'><Bold>%2</Bold></TextBlock>\t\t"
                          "<TextBlock Padding='10, 0, 0, 0' VerticalAlignment='Center'>%3 => %4</TextBlock></StackPanel>")
        .arg(QString::number(1017 + state), EscapeBarText(customer), EscapeBarText(start), EscapeBarText(dest));
}
