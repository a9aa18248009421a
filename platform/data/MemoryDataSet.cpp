/*
 * Opening an in-memory dataset only requires FieldDefs to define at least one field.
 */
#include "platform/data/MemoryDataSet.h"

namespace db {

void TMemoryDataSet::InternalOpen() {
  if (FieldDefs()->Count() == 0) DatabaseError(u"No fields defined");
}

}  // namespace db
