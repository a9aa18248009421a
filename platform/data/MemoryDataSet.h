#pragma once
// A dataset whose records live only in memory: its fields come from FieldDefs, set in code
// before it opens, and it starts empty. Closing it drops the records.
#include "platform/data/DB.h"

namespace db {

class TMemoryDataSet : public TDataSet {
  RTL_CLASS(TMemoryDataSet, TDataSet)

 public:
  // Opens the dataset with the fields of FieldDefs; raises EDatabaseError "<dataset>: No
  // fields defined" when there are none.
  void CreateDataSet() { Open(); }

 protected:
  TMemoryDataSet() = default;
  void InternalOpen() override;
};

}  // namespace db
