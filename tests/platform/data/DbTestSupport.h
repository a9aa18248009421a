#pragma once
// Helpers of the data-access tests: a data link that writes down what it hears, and a
// memory dataset of people filled in code.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/MemoryDataSet.h"
#include "rtl/Utf8.h"

namespace dbtest {

using namespace db;

class TRecordingLink : public TDataLink {
  RTL_CLASS(TRecordingLink, TDataLink)

 public:
  std::vector<std::string> Events;

 protected:
  TRecordingLink() = default;
  void ActiveChanged() override { Events.push_back(Active() ? "active" : "inactive"); }
  void CheckBrowseMode() override { Events.push_back("checkbrowse"); }
  void DataSetChanged() override { Events.push_back("changed"); }
  void DataSetScrolled(Integer Distance) override { Events.push_back("scrolled " + std::to_string(Distance)); }
  void EditingChanged() override { Events.push_back(Editing() ? "editing" : "browsing"); }
  void LayoutChanged() override { Events.push_back("layout"); }
  void RecordChanged(TField* Field) override {
    Events.push_back("record " + (Field ? rtl::StringToUtf8(Field->FieldName()) : std::string("nil")));
  }
  void UpdateData() override { Events.push_back("updatedata"); }
};

// Id (integer), Name (text), Big (64-bit), Price (float), Flag (Boolean), Data (blob) and
// Notes (memo), open, with ACount records: Id i, Name "P<i>", Big i * 2^40, Price i / 4.
inline std::unique_ptr<TMemoryDataSet> People(int ACount) {
  std::unique_ptr<TMemoryDataSet> people(rtl::New<TMemoryDataSet>(nullptr));
  people->SetName(u"People");
  people->FieldDefs()->Add(u"Id", ftInteger);
  people->FieldDefs()->Add(u"Name", ftWideString, 40);
  people->FieldDefs()->Add(u"Big", ftLargeint);
  people->FieldDefs()->Add(u"Price", ftFloat);
  people->FieldDefs()->Add(u"Flag", ftBoolean);
  people->FieldDefs()->Add(u"Data", ftBlob);
  people->FieldDefs()->Add(u"Notes", ftMemo);
  people->CreateDataSet();
  for (int i = 1; i <= ACount; ++i) {
    people->Append();
    people->FieldByName(u"Id")->SetAsInteger(i);
    people->FieldByName(u"Name")->SetAsString(u"P" + rtl::Utf8ToString(std::to_string(i)));
    people->FieldByName(u"Big")->SetAsLargeInt(Int64(i) << 40);
    people->FieldByName(u"Price")->SetAsFloat(i / 4.0);
    people->Post();
  }
  people->First();
  return people;
}

}  // namespace dbtest
