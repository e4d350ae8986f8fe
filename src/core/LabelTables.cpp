/*
 * Pairs each array of Korean captions with a LabelTable that holds only a pointer to it and its
 * length. A caption's position is its code, so order state 3 reads "배차" and nothing else ties the
 * two together. A new caption therefore goes at the end of its array, since inserting or
 * reordering shifts the codes after it. The arrays have static storage, which keeps the pointers
 * valid for the whole run.
 */
#include "core/LabelTables.h"

using namespace std::literals;

namespace {

constexpr std::u16string_view kOrderState[] = {
    u"대기"sv, u"예약"sv, u"접수"sv, u"배차"sv, u"진행"sv,
    u"픽업"sv, u"완료"sv, u"취소"sv, u"문의"sv, u"재접"sv,
};
// The escape is the circled small letter s, so codes 3 and 4 differ only by that sign.
constexpr std::u16string_view kShareKind[] = {
    u"자사"sv, u"전체"sv, u"그룹"sv, u"패스"sv, u"\u24E2패스"sv, u"연합"sv, u"내부"sv, u"플공"sv,
};
// Not in order of weight: 3.5톤 is code 12, after 25톤 at 9, so codes must not be compared as
// tonnages.
constexpr std::u16string_view kTruckTon[] = {
    u"트럭"sv, u"1톤"sv, u"1.4톤"sv, u"2.5톤"sv, u"5톤"sv, u"8톤"sv, u"11톤"sv,
    u"15톤"sv, u"18톤"sv, u"25톤"sv, u"1톤탑"sv, u"2.5톤탑"sv, u"3.5톤"sv,
};
constexpr std::u16string_view kCreditKind[] = {u"신용"sv, u"전자"sv, u"장부"sv};
constexpr std::u16string_view kTripKind[] = {u"편도"sv, u"왕복"sv};
constexpr std::u16string_view kSurchargeKind[] = {
    u"일반"sv, u"조조"sv, u"야간"sv, u"심야"sv, u"할증"sv, u"휴일"sv,
};
constexpr std::u16string_view kCopyMode[] = {u"복사"sv, u"출발지없는 복사"sv, u"도착지없는 복사"sv};
// Not interchangeable with kCreditKind: "신용" is code 1 here and 0 there.
constexpr std::u16string_view kCustomerPayKind[] = {
    u"현금"sv, u"신용"sv, u"전자"sv, u"장부"sv, u"송금"sv, u"카드"sv,
};
constexpr std::u16string_view kDiscountKind[] = {u"금액"sv, u"비율"sv};
constexpr std::u16string_view kTransferKind[] = {u"송금"sv, u"기사송금"sv};
constexpr std::u16string_view kCardKind[] = {u"카드"sv, u"선불카드"sv, u"착불카드"sv, u"현금카드"sv};
constexpr std::u16string_view kItemKind[] = {
    u"지하철"sv, u"서류"sv, u"박스"sv, u"꽃"sv, u"케익"sv, u"기타"sv, u"대리"sv,
};
constexpr std::u16string_view kPackageKind[] = {
    u"서류봉투"sv, u"쇼핑백"sv, u"A4박스"sv, u"소박스"sv, u"중박스"sv, u"대박스"sv,
    u"짐받이"sv, u"소봉"sv, u"중봉"sv, u"대봉"sv, u"길이"sv,
};
// The line feeds belong to the captions: codes 1 and 2 read as two lines.
constexpr std::u16string_view kInvoiceKind[] = {u"사용안함"sv, u"퀵사\n계산서"sv, u"고객\n계산서"sv};

} // namespace

// Constant-initialised: usable before any other code runs.
constinit const LabelTable OrderStateNames(kOrderState);
constinit const LabelTable ShareKindNames(kShareKind);
constinit const LabelTable TruckTonNames(kTruckTon);
constinit const LabelTable CreditKindNames(kCreditKind);
constinit const LabelTable TripKindNames(kTripKind);
constinit const LabelTable SurchargeKindNames(kSurchargeKind);
constinit const LabelTable CopyModeNames(kCopyMode);
constinit const LabelTable CustomerPayKindNames(kCustomerPayKind);
constinit const LabelTable DiscountKindNames(kDiscountKind);
constinit const LabelTable TransferKindNames(kTransferKind);
constinit const LabelTable CardKindNames(kCardKind);
constinit const LabelTable ItemKindNames(kItemKind);
constinit const LabelTable PackageKindNames(kPackageKind);
constinit const LabelTable InvoiceKindNames(kInvoiceKind);
