#pragma once

// A master's snapshot of a given catalogue size, made up but shaped like the real thing:
// products with every key the master sends, categories, modifier groups, set menus, pricing
// rules, the visual identity with its banners, a few tables and kitchen orders, and one media
// manifest entry per product picture.

#include "utils/json.h"

#include <QByteArray>

namespace qorva::bench {

Json generatedSnapshot(int productCount);
// Its compact JSON text, as the master sends it.
QByteArray generatedSnapshotText(int productCount);

} // namespace qorva::bench
