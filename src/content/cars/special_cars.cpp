/*
 * Passes the record's body to the gear builder whose exact text matches `reserved`; any other text
 * adds nothing.
 */
#include "content/cars/special_cars.h"

#include "content/cars/catalogue_record.h"

namespace content {

void AddSpecialGear(const CatalogueRecord& record, engine::Object& root) {
    if (record.reserved == "flying car") AddFlyingCarGear(record.body, root);
    if (record.reserved == "tank") AddTankGear(record.body, root);
}

}  // namespace content
