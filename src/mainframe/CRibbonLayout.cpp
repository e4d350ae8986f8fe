/*
 * Builds the whole ribbon as plain values from a CRibbonContext, without creating a widget.
 * FromApp copies the operator's rights and codes into the context, and BuildRibbonSpec then
 * assembles the system button, file menu, quick access bar and tabs. One builder per tab makes its
 * groups, using small helpers that fill in a control's kind, texts and size. Ids are not unique:
 * the same command can stand in several groups or tabs, so FindControl searches a single tab and
 * takes the first match.
 */
#include "mainframe/CRibbonLayout.h"

#include "core/CPloverApp.h"

namespace {
using K = RibbonKind;
using S = RibbonStyle;

QString U(const char* s) { return QString::fromUtf8(s); }

// The base of the other control helpers. It sets the texts and a starting size for the kind;
// callers change single fields of the returned copy afterwards.
CRibbonControlSpec Ctl(int id, K kind, const char* caption, const char* desc = nullptr, S style = S::Auto)
{
    CRibbonControlSpec c;
    c.id = id;
    c.kind = kind;
    c.caption = U(caption);
    c.description = desc ? U(desc) : QString();
    c.style = style;
    // Only the two picker kinds get a height here; for the others it stays 0, and a separator
    // keeps width 0 as well.
    switch (kind) {
    case K::Button:
    case K::MenuButton: c.width = 60; break;
    case K::Combo: c.width = 100; break;
    case K::Edit: c.width = 100; break;
    case K::Check:
    case K::Radio: c.width = 60; break;
    case K::Label: c.width = 60; break;
    case K::DatePicker: c.width = 110; c.height = 22; break;
    case K::ColorPicker: c.width = 38; c.height = 25; break;
    case K::Separator: break;
    }
    return c;
}
CRibbonControlSpec Btn(int id, const char* caption, const char* desc = nullptr, S style = S::Auto)
{
    return Ctl(id, K::Button, caption, desc, style);
}
CRibbonControlSpec Large(int id, const char* caption, const char* desc = nullptr)
{
    return Ctl(id, K::Button, caption, desc, S::Large);
}
// The width argument replaces the one Ctl chose for the kind, so a caller that leaves it out gets
// 100.
CRibbonControlSpec Edit(int id, const char* caption, const char* desc, const char* hint, int width = 100)
{
    CRibbonControlSpec c = Ctl(id, K::Edit, caption, desc);
    c.hint = hint ? U(hint) : QString();
    c.width = width;
    return c;
}
CRibbonControlSpec Combo(int id, const char* caption, const char* desc, std::initializer_list<const char*> items = {})
{
    CRibbonControlSpec c = Ctl(id, K::Combo, caption, desc);
    for (const char* item : items)
        c.items << U(item);
    // A combo with items starts on its first one. One built without items, such as the company
    // combos, has nothing to select and stays at -1.
    c.selected = c.items.isEmpty() ? -1 : 0;
    return c;
}
// Shared by the quick access bar and the new-order group, so the id, texts and width of 75 agree
// in both places.
CRibbonControlSpec NewOrderButton()
{
    CRibbonControlSpec c = Btn(RibbonIds::NewOrder, "신규접수", "새 접수창을 엽니다");
    c.width = 75;
    return c;
}
CRibbonGroupSpec Group(int id, const char* caption, const char* desc, QVector<CRibbonControlSpec> controls)
{
    // Aggregate initialization: the values must follow the field order of CRibbonGroupSpec.
    return CRibbonGroupSpec{id, U(caption), desc ? U(desc) : QString(), std::move(controls)};
}
CRibbonGroupSpec NewOrderGroup() { return Group(1323, "신규오더", nullptr, {NewOrderButton()}); }
// Picker 700 captioned "시작일", picker 701 "종료일": each label goes with
// its picker, wherever the group's columns break.
void AddDateRange(QVector<CRibbonControlSpec>& out)
{
    out << Ctl(RibbonIds::DateFrom, K::DatePicker, "시작일") << Ctl(RibbonIds::DateTo, K::DatePicker, "종료일");
}
// Print preview is there for everyone; the Excel button is added in front of it only with the
// Excel right.
CRibbonGroupSpec PrintGroup(const CRibbonContext& ctx)
{
    QVector<CRibbonControlSpec> c;
    if (ctx.bRightExcel)
        c << Btn(32773, "엑셀 출력", "엑셀파일로 내용을 출력합니다.");
    c << Btn(57609, "인쇄 미리 보기", "전체 페이지를 표시합니다.");
    return Group(1319, "출력", nullptr, c);
}
CRibbonGroupSpec SmsGroup() { return Group(170, "문자 발송", nullptr, {Btn(170, "문자 발송")}); }
CRibbonGroupSpec RemoteGroup() { return Group(143, "원격제어", nullptr, {Large(142, "원격 제어", "원격제어를 요청 합니다")}); }

// Takes no context, so its navigation and remote control buttons are the same for every operator.
CRibbonTabSpec WebTab()
{
    return {188, U("홈"), 1,
            {Group(0, "이동", nullptr,
                   {Large(199, "뒤로", "뒤로 이동"), Large(189, "앞으로", "앞으로 이동"), Large(200, "홈으로", "홈으로 이동")}),
             RemoteGroup()}};
}

// Builds the order board's tab, the largest one. The context changes two things in it: whether the
// rider charge button exists and which row height is selected.
CRibbonTabSpec BoardTab(const CRibbonContext& ctx)
{
    CRibbonTabSpec tab{268, U("접수화면(&H)"), 1, {}};
    auto small = [](int id, const char* caption, const char* desc = nullptr) { return Btn(id, caption, desc, S::Small); };
    CRibbonGroupSpec newOrder = NewOrderGroup();
    // The new-order button is the group's only control. Changing this copy makes it small on the
    // board and leaves the other tabs' buttons alone.
    newOrder.controls[0].style = S::Small;
    tab.groups << newOrder;

    QVector<CRibbonControlSpec> states{Large(1152, "전체 선택", "전체선택")};
    // The position of a name fixes its id: the fourth, at index 3, gets 1345 + 3 = 1348. Inserting
    // a name in the middle would shift the ids of those after it.
    const char* names[] = {"대기", "예약", "접수", "배차", "진행", "픽업", "완료", "취소", "문의"};
    for (int i = 0; i < 9; ++i) {
        CRibbonControlSpec c = small(1345 + i, names[i]);
        c.description = c.caption + QStringLiteral(" 상태");
        states << c;
    }
    states << small(146, "수주", "공유 수주 콜을 보여줍니다");
    tab.groups << Group(1324, "상태별 보기", "상태그룹", states);

    // Combo has no width parameter, so the company combo is made first and widened before it joins
    // the group.
    CRibbonControlSpec company = Combo(RibbonIds::ComboBoardCompany, "회사", nullptr);
    company.width = 140;
    tab.groups << Group(1332, "조  회", "조회하기",
                        {Combo(RibbonIds::ComboVehicle, "차종", nullptr,
                               {"전체", "오토바이", "다마스", "라보", "밴", "지하철", "트럭"}),
                         Combo(RibbonIds::ComboPayment, "요금", nullptr,
                               {"전체", "선불", "착불", "신용", "송금", "수금", "카드", "현금", "신용"}),
                         company});

    tab.groups << Group(1327, "빠른 검색", nullptr,
                        {Edit(927, "출발지", nullptr, "출발지", 120),
                         Edit(786, "내    용", "내용을 입력후 Enter키를 누르세요.", "검색어", 120),
                         Edit(826, "도착지", nullptr, "도착지", 120), Edit(903, "사    번", "기사번호", "기사번호", 120),
                         Large(1435, "리셋")});

    tab.groups << Group(1330, "작 업", nullptr,
                        {small(1290, "수신 목록", "수신목록"), small(113, "공유 배차"), small(244, "기사 관제"),
                         small(237, "배차 현황"), small(243, "기사 공지"), small(219, "지난오더 조회"),
                         small(1397, "지난오더 등록"), small(1426, "지하철 보기")});

    QVector<CRibbonControlSpec> other;
    // In region 3 only a company that is its own call centre, and has the charge right, gets this
    // button; other regions do not get it on this tab.
    if (ctx.nRegion == 3 && ctx.IsOwnCenter() && ctx.bRightRiderCharge)
        other << Large(1134, "기사 충전", "기사충전");
    other << small(190, "PDA 현황") << small(691, "요금표") << small(132, "연락처")
          << small(1130, "공유 현황", "공유 처리 오더 보기") << small(137, "엑셀 출력", "엑셀")
          << small(1309, "기사 현황", "기사현황");
    tab.groups << Group(1322, "기타 작업", nullptr, other);

    QVector<CRibbonControlSpec> view;
    CRibbonControlSpec rows = Ctl(RibbonIds::ComboRowHeight, K::Combo, "행높이");
    rows.width = 80;
    // Gives the ten heights 18, 20 and so on up to 36, in the order RowHeightIndex assumes.
    for (int i = 0; i < RibbonIds::RowHeightCount; ++i)
        rows.items << QString::number(RibbonIds::RowHeightFirst + RibbonIds::RowHeightStep * i);
    // A saved height outside the list gives -1, which leaves the combo without a selection.
    rows.selected = RowHeightIndex(ctx.nColHeight);
    rows.beginGroup = true;
    view << rows << Ctl(542, K::Check, "자동너비", "전체너비를 맞춥니다.")
         << Ctl(579, K::Check, "배차음", "배차시 음향효과를 켜거나 끕니다")
         << Ctl(663, K::Check, "인터넷음", "인터넷 접수시 음향효과를 켜거나 끕니다") << Ctl(285, K::Check, "자동갱신")
         << small(477, "초기화", "컬럼을 초기화합니다");
    const char* colours[] = {"대기", "예약", "접수", "배차", "진행", "대기", "완료", "취소"};
    // The ids run from FirstColorPicker, 117, to 117 + 7 = 124, which is LastColorPicker; the
    // count and that constant must change together.
    for (int i = 0; i < 8; ++i) {
        CRibbonControlSpec c = Ctl(RibbonIds::FirstColorPicker + i, K::ColorPicker, colours[i]);
        // Only the first picker starts a new column; the other seven follow it.
        c.beginGroup = i == 0;
        view << c;
    }
    tab.groups << Group(1329, " 화면 설정", "화면 설정", view);
    return tab;
}

// The date range is prepared first because its pickers and the query button form one group. The
// query id 974 recurs in the group for refused numbers, and FindControl returns the one in the
// results group, which comes earlier.
CRibbonTabSpec SmsTab()
{
    QVector<CRibbonControlSpec> result;
    AddDateRange(result);
    result << Btn(974, "조 회");
    return {272, U("SMS"), 2,
            {NewOrderGroup(), Group(1335, "문자 전송", nullptr, {Btn(972, "엑셀파일 가져오기", "발송할 엑셀파일 가져오기")}),
             Group(1336, "발송결과 조회", nullptr, result),
             Group(1330, "작 업", nullptr, {Large(1133, "예약 취소")}),
             Group(1333, "수신거부", nullptr,
                   {Btn(974, "조 회", nullptr, S::Small), Large(971, "엑셀파일 가져오기", "수신거부할 엑셀파일 가져오기"),
                    Large(974, "조 회"), Large(541, "전체 선택"), Large(281, "수신거부 삭제")}),
             Group(1334, "저장문구", nullptr,
                   {Btn(1027, "저장", "내용을 저장합니다."), Btn(1028, "삭제", "저장된 문구를 삭제합니다."),
                    Large(160, "해피콜 설정", "고객 해피콜 문구를 저장합니다.")})}};
}

// Several search groups share the id 1332, and radios 1058 and 1059 and button 164 occur in two of
// them. A group id therefore does not identify a group here, and a lookup by control id gives the
// earlier copy.
CRibbonTabSpec CustomerTab(const CRibbonContext& ctx)
{
    CRibbonTabSpec tab{265, U("고객관리(&C)"), 3, {NewOrderGroup()}};
    tab.groups << Group(1313, "추가 수정", nullptr,
                        {Large(169, "고객 등록", "새로운 고객을 추가합니다."), Large(698, "고객 삭제", "고객을 삭제합니다"),
                         Large(166, "거래처 추가", "거래처를 추가합니다.."), Large(114, "거래처 삭제", "거래처를 삭제합니다.")});
    tab.groups << Group(1316, "회사", nullptr, {Combo(614, "회사", "회사선택")});
    tab.groups << Group(1354, "거래처", nullptr,
                        {Combo(116, "결제", "결제 구분"), Combo(1412, "부서", "부서 선택"),
                         Edit(155, "검색", "거래처의 내용을 검색 합니다.", "검색어")});
    tab.groups << Group(1332, "조  회", nullptr,
                        {Ctl(1058, K::Radio, "이름", "고객명/상호검색"), Ctl(1059, K::Radio, "전화", "전화번호 뒷자리 검색"),
                         Combo(1409, "결제", "결제 구분"), Edit(1410, "내용", "내용을 입력후 Enter를 누르세요.", "전화/상호"),
                         Btn(164, "검색", "고객을 검색합니다.")});
    // The label in front names both pickers, so their own captions are empty. Its id 0 keeps it
    // out of ControlIds.
    QVector<CRibbonControlSpec> byDate{Ctl(0, K::Label, "날짜별 선택"), Ctl(RibbonIds::DateFrom, K::DatePicker, ""),
                                       Ctl(RibbonIds::DateTo, K::DatePicker, "")};
    byDate << Edit(1380, "검색", "고객 정보를 검색 합니다.", "검색어") << Btn(974, "조 회")
           << Btn(156, "거래처 전체조회", "전체 거래처의 내용을 조회합니다");
    tab.groups << Group(1332, "조  회", nullptr, byDate);
    tab.groups << Group(1331, "요금 구분", nullptr, {Ctl(1031, K::Check, "신용"), Ctl(1034, K::Check, "현금")});
    tab.groups << Group(1332, "조  회", nullptr,
                        {Ctl(1060, K::Radio, "전체", "전체 고객"), Ctl(1061, K::Radio, "개인", "개인 고객"),
                         Ctl(1062, K::Radio, "업소", "업소 고객"), Ctl(1057, K::Radio, "거래처", "거래처명 검색"),
                         Ctl(1058, K::Radio, "이름"), Ctl(1059, K::Radio, "전화"),
                         Edit(940, "내용", "내용을 입력후 Enter를 누르세요.", "전화/상호/그룹"), Btn(164, "검색"),
                         Ctl(134, K::MenuButton, "고객 등록일", "등록일자 기준 고객검색"),
                         Ctl(147, K::MenuButton, "최근 이용일", "마지막 이용일자 기준으로 고객을 검색합니다."),
                         Ctl(140, K::MenuButton, "미 이용", "이용하지 않는 고객검색"),
                         Ctl(154, K::MenuButton, "이용 회수", "이용회수별 고객검색"),
                         Ctl(221, K::MenuButton, "미이용 고객", "최근 이용 안 한 고객"), Btn(133, "중복고객", "중복 고객 검색"),
                         Large(174, "해피콜 일괄적용", "고객 해피콜을 일괄 적용합니다."), Btn(1433, "주소 미등록")});
    tab.groups << Group(1332, "조  회", nullptr,
                        {Combo(657, "구분", "그룹의 결제 구분 검색", {"전체", "현금", "신용", "월결제", "카드"}),
                         Edit(734, "거래처", " 거래처", "거래처명"), Btn(167, "조회", "그룹을 조회합니다")});
    tab.groups << Group(223, "정산", nullptr, {Btn(223, "정산", "정산 프로그램을 실행 합니다.")});
    tab.groups << PrintGroup(ctx);
    return tab;
}

CRibbonTabSpec RiderTab(const CRibbonContext& ctx)
{
    CRibbonTabSpec tab{271, U("기사관리(&G)"), 4, {NewOrderGroup()}};
    tab.groups << Group(1313, "추가 수정", nullptr,
                        {Large(245, "기사 등록", "새로운 기사를 추가합니다."), Large(115, "기사 삭제", "기사 정보를 완전히 삭제 합니다.")});
    tab.groups << Group(1332, "조  회", nullptr,
                        {Combo(672, "회사", "회사선택"), Edit(885, "검색", "내용을 입력후 Enter키를 누르세요.", "검색어"),
                         Btn(171, "근무자 조회", "현재 근무자 검색합니다."), Btn(172, "퇴사자 조회", "퇴사자를 검색합니다."),
                         Btn(173, "전체 조회", "전체를 검색합니다."), Edit(886, "기사수", nullptr, nullptr),
                         Edit(887, "총잔액", nullptr, nullptr), Btn(977, "잔액갱신", "기사 수와 총 잔액을 갱신합니다.")});
    QVector<CRibbonControlSpec> byDate{Combo(674, "회사", nullptr), Edit(149, "검색", nullptr, "검색어")};
    AddDateRange(byDate);
    byDate << Btn(974, "조 회");
    tab.groups << Group(1332, "조  회", nullptr, byDate);
    QVector<CRibbonControlSpec> work;
    // Region 3 offers single charging, and only to a company that is its own centre. Elsewhere the
    // charge right is enough and adds batch charging too. Without the right neither button
    // appears.
    if (ctx.nRegion == 3) {
        if (ctx.IsOwnCenter() && ctx.bRightRiderCharge)
            work << Large(1134, "기사 충전");
    } else if (ctx.bRightRiderCharge) {
        work << Large(1134, "기사 충전") << Large(141, "일괄 충전");
    }
    work << Large(238, "기사 건수") << Btn(246, "차단 기사", "차단기사 목록") << Btn(1434, "일괄 적용", "기사 정보를 일괄 변경합니다");
    tab.groups << Group(1330, "작 업", nullptr, work);
    tab.groups << PrintGroup(ctx) << SmsGroup();
    return tab;
}

// The company combo comes before the dates and the query button, since controls keep the order in
// which they are added.
CRibbonTabSpec SettlementTab(const CRibbonContext& ctx)
{
    QVector<CRibbonControlSpec> query{Combo(672, "회사", nullptr)};
    AddDateRange(query);
    query << Btn(974, "조 회");
    return {269, U("회사정산(&R)"), 6, {NewOrderGroup(), Group(1332, "조  회", nullptr, query), PrintGroup(ctx), SmsGroup()}};
}

// Which buttons the first group holds depends on whether the company is its own call centre; the
// query and state groups are the same for all.
CRibbonTabSpec ChargeTab(const CRibbonContext& ctx)
{
    CRibbonTabSpec tab{263, U("충전금관리(&B)"), 1, {NewOrderGroup()}};
    QVector<CRibbonControlSpec> edit{Btn(103, "통장 추가", "새 통장을 만듭니다.")};
    if (ctx.IsOwnCenter())
        edit << Btn(138, "충전금 현황", "회사별 충전금 현황을 보여줍니다.");
    // For a company under centre 1111 or 1, but not that centre itself: company 5 with centre 1
    // gets the button, company 1 with centre 1 does not.
    if (!ctx.IsOwnCenter() && (ctx.nCenterCode == 1111 || ctx.nCenterCode == 1))
        edit << Btn(151, "환급 요청", "충전금 환급을 요청 합니다.");
    edit << Large(144, "충전금 이전", "회사간 충전금를 이전합니다.");
    if (ctx.IsOwnCenter())
        edit << Large(290, "타기사 금액요청", "타회사의 기사에게 충전금을 요청할 수 있는 기능입니다.");
    tab.groups << Group(1313, "추가 수정", nullptr, edit);

    QVector<CRibbonControlSpec> query;
    AddDateRange(query);
    CRibbonControlSpec kind = Combo(152, "구분", nullptr,
                                    {"전체", "오더처리", "프로그램사용료", "기사사용료", "문자전송", "가상계좌", "충전금이전", "기타"});
    // Runs parallel to the combo's items, so both lists must keep the same length and order: item
    // 1 carries 4 and item 3 carries 1.
    kind.itemValues = {0, 4, 6, 1, 2, 3, 5, 6};
    CRibbonControlSpec party = Combo(152, "구분", nullptr, {"기사", "회사"});
    // Replaces the first item, which Combo selects by default, with the second.
    party.selected = 1;
    query << Combo(1378, "지점", "지점 선택") << Edit(162, "검색", "검색어를 입력 하세요.", nullptr)
          << Combo(1378, "지점", nullptr) << kind << party << Btn(974, "조 회");
    tab.groups << Group(1332, "조  회", nullptr, query);
    tab.groups << Group(1324, "상태별 보기", nullptr,
                        {Large(349, "전체선택"), Ctl(343, K::Check, "현금"), Ctl(344, K::Check, "송금"),
                         Ctl(345, K::Check, "문자"), Ctl(346, K::Check, "신용"), Ctl(347, K::Check, "오더"),
                         Ctl(348, K::Check, "콜비 이전", "이전")});
    tab.groups << PrintGroup(ctx) << SmsGroup();
    return tab;
}

CRibbonTabSpec NoticeTab(const CRibbonContext& ctx)
{
    QVector<CRibbonControlSpec> edit{Btn(215, "메세지 작성", "새로운 메세지를 작성합니다."),
                                     Btn(213, "메세지 수정", "메세지를 수정합니다."),
                                     Btn(212, "메세지 삭제", "메세지를 삭제합니다")};
    // Two extra buttons for three particular company codes; the rest of the tab does not depend on
    // the company.
    if (ctx.nCompanyCode == 1 || ctx.nCompanyCode == 516 || ctx.nCompanyCode == 599)
        edit << Large(180, "HTML 게시판") << Large(179, "설문 조사");
    return {267, U("게시판"), 2,
            {NewOrderGroup(), Group(1313, "추가 수정", nullptr, edit),
             Group(1321, "옵션", "선택사항", {Ctl(577, K::Check, "미리보기", " 미리보기")}), PrintGroup(ctx), SmsGroup(),
             RemoteGroup()}};
}

CRibbonTabSpec SalesTab()
{
    QVector<CRibbonControlSpec> query;
    AddDateRange(query);
    query << Btn(974, "조 회");
    return {1436, U("영업자관리"), 2,
            {NewOrderGroup(),
             Group(250, "관리자 메뉴", nullptr,
                   {Btn(1437, "영업자 등록", "영업사원을 등록합니다."), Btn(286, "영업자 수정", "영업자 정보를 수정합니다")}),
             Group(1332, "조  회", nullptr, query)}};
}
} // namespace

// Takes a snapshot: a right or height changed in the app later has no effect until a new context
// is made and the ribbon is built again.
CRibbonContext CRibbonContext::FromApp(const CPloverApp& app)
{
    CRibbonContext c;
    c.bRightSendSms = app.m_bRightSendSms;
    c.bRightCustomerAdmin = app.m_bRightCustomerAdmin;
    c.bRightRiderAdmin = app.m_bRightRiderAdmin;
    c.bRightSettlement = app.m_bRightSettlement;
    c.bRightExcel = app.m_bRightExcel;
    c.bRightRiderCharge = app.m_bRightRiderCharge;
    c.nRegion = app.m_nServer;
    c.nCompanyCode = app.m_nCompanyCode;
    c.nCenterCode = app.m_company.m_nCenterCode;
    c.nColHeight = app.m_nColHeight;
    return c;
}

// Walks groups and controls in display order. Labels are passed over, so a caption cannot hide the
// control that shares its id. The pointer leads into this tab's own vectors and is good only while
// the tab lives and its groups stay unchanged.
const CRibbonControlSpec* CRibbonTabSpec::FindControl(int id) const
{
    for (const CRibbonGroupSpec& g : groups)
        for (const CRibbonControlSpec& c : g.controls)
            if (c.id == id && c.kind != RibbonKind::Label)
                return &c;
    return nullptr;
}

// Keeps display order and repeats an id that occurs twice. Unlike FindControl it tests only for id
// 0, so a label with another id would be listed.
QVector<int> CRibbonTabSpec::ControlIds() const
{
    QVector<int> ids;
    for (const CRibbonGroupSpec& g : groups)
        for (const CRibbonControlSpec& c : g.controls)
            if (c.id != 0)
                ids << c.id;
    return ids;
}

// Returns null for a tab the operator's rights left out, so callers must check. The pointer
// belongs to this spec and ends with it.
const CRibbonTabSpec* CRibbonSpec::FindTab(int id) const
{
    for (const CRibbonTabSpec& t : tabs)
        if (t.id == id)
            return &t;
    return nullptr;
}

QVector<int> CRibbonSpec::TabIds() const
{
    QVector<int> ids;
    for (const CRibbonTabSpec& t : tabs)
        ids << t.id;
    return ids;
}

int RowHeightIndex(int colHeight)
{
    // A height between two items takes the lower one: 25 gives 7 / 2 = 3, the item for 24. Just
    // below the range, 17 gives -1 / 2 = 0 and still selects the first item, while 16 gives -1.
    const int index = (colHeight - RibbonIds::RowHeightFirst) / RibbonIds::RowHeightStep; // truncates toward zero
    const int last = RibbonIds::RowHeightFirst + RibbonIds::RowHeightStep * (RibbonIds::RowHeightCount - 1);
    // The upper limit is tested on the height because division would hide an overshoot: 37 gives
    // 19 / 2 = 9, a valid index, although the last item is 36.
    return index >= 0 && colHeight <= last ? index : -1;
}

CRibbonCaption SplitCaptionEntry(const QString& entry)
{
    // Only the first break counts; later ones stay in the caption. An entry that ends at its first
    // break gets an empty caption.
    const int at = entry.indexOf(QLatin1Char('\n'));
    if (at < 0)
        return {entry, QString()};
    return {entry.mid(at + 1), entry.left(at)};
}

// Puts the parts together in display order. The same context gives the same spec, since nothing
// else is read.
CRibbonSpec BuildRibbonSpec(const CRibbonContext& ctx)
{
    CRibbonSpec spec;
    spec.systemButton = Btn(RibbonIds::SystemButton, "파일(&F)", "문서에 관련된 모든 작업을 보려면 여기를 클릭하세요");
    // The order here is the menu's order, and an id of 0 marks a separator. A tab character
    // divides the caption from its shortcut text.
    const struct {
        int id;
        const char* caption;
    } menu[] = {
        {187, "신규오더(&N)\tCtrl+N"}, {32789, "통신설정"}, {32786, "비밀번호 변경"}, {32933, "접수창 수수료 설정"},
        {32887, "접수창 기본회사 설정"}, {32920, "접수창 지도 설정"}, {32937, "접수창 신규고객저장 설정"},
        {32890, "기본 배차그룹 설정"}, {32891, "SMS 우선 배차 설정"}, {32897, "기사 현황"}, {32906, "회사목록 설정"},
        {280, "기준동 설정"}, {32932, "기사현황 설정"}, {32940, "업로드 오더"}, {32942, "기사정보창 설정"}, {0, ""},
        {57607, "인쇄(&P)...\tCtrl+P"}, {57609, "인쇄 미리 보기(&V)"}, {57606, "인쇄 설정(&R)..."}, {0, ""},
        {57665, "끝내기(&X)"},
    };
    for (const auto& m : menu)
        spec.fileMenu << CRibbonMenuItem{m.id, U(m.caption)};

    CRibbonControlSpec about = Btn(57664, "정보", "프로그램 정보, 버전 번호, 저작권을 표시합니다.");
    // The hidden button still takes the first place in quickAccess, so code that walks the list
    // has to test the flag.
    about.hidden = true;
    // These edits reuse the ids of the board tab's quick search, at the default width of 100
    // instead of 120.
    spec.quickAccess << about << NewOrderButton() << Edit(927, "출발지", nullptr, "출발지")
                     << Edit(826, "도착지", nullptr, "도착지") << Edit(786, "검색어", nullptr, "검색어")
                     << Edit(903, "기사번호", nullptr, "기사번호");

    // The web and board tabs come first for everyone; the tabs that depend on rights follow in a
    // fixed order, so a missing right closes the gap and moves later tabs forward.
    spec.tabs << WebTab() << BoardTab(ctx);
    if (ctx.bRightSendSms)
        spec.tabs << SmsTab();
    if (ctx.bRightCustomerAdmin)
        spec.tabs << CustomerTab(ctx);
    if (ctx.bRightRiderAdmin)
        spec.tabs << RiderTab(ctx);
    // One right opens two tabs, company settlement and charge management.
    if (ctx.bRightSettlement)
        spec.tabs << SettlementTab(ctx) << ChargeTab(ctx);
    // Added without a check of rights, so these two are the last tabs for every operator.
    spec.tabs << NoticeTab(ctx) << SalesTab();
    return spec;
}
