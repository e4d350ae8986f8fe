/*
 * Gives the shared openers their storage; the three plain functions start empty, so callers test
 * them before calling.
 */
#include "riders/CRiderOpeners.h"

std::function<void(QWidget* parent, int riderID, int companyCode)> CRiderOpeners::riderRecord;
std::function<void(QWidget* parent, int riderID)> CRiderOpeners::riderTruck;
std::function<void(QWidget* parent, int riderID)> CRiderOpeners::riderCoin;
COpener<void(QWidget* parent, bool chargeMode)> CRiderOpeners::bulkRider{"CRiderOpeners::bulkRider"};
