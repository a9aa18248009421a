// The chart database adapter over in-memory datasets (for the field types SQLite does not
// give) and over SQLite databases written by the sqlite3 tool: automatic mapping, the Bind
// calls, reloads, failures and what a failed load leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/FMX.VKOZRLChartDatabaseAdapter.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/SQLiteDataSet.h"
#include "platform/ui/Forms.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FormatSettings.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using rtl::String;

// Counts its loads.
class TCountingChartAdapter : public TVKOZRLChartDatabaseAdapter {
  // Protected, so instances come only from rtl::New with an owner, as SetUp does with the form.
  RTL_CLASS(TCountingChartAdapter, TVKOZRLChartDatabaseAdapter)

 public:
  // Raised by each call of UpdateItems; ReloadsFollowSettersAndDatasetOpening compares it before
  // and after each step to see which changes start a reload.
  int Loads = 0;
  // The base version is not called, so a triggered UpdateItems only counts and fills nothing; the
  // tests that check points go through Load or LoadItems instead.
  void UpdateItems() override { ++Loads; }

 protected:
  TCountingChartAdapter() = default;
};

// One column of an in-memory dataset and the text of its only record.
struct TColumn {
  // Field name, used both for the field definition and for FieldByName when the record is filled.
  const char16_t* Name;
  db::TFieldType Type;
  // Text written with SetAsString, so the field's type decides how it is converted, e.g. "2.5"
  // into an ftFloat field.
  const char16_t* Value;
};

class ChartAdapter : public ::testing::Test {
 protected:
  // Chart, source, adapter and every dataset made by Memory or Sqlite are owned by Form, so
  // resetting the form at the end of a test frees them all.
  void SetUp() override {
    Form.reset(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
    Chart = rtl::New<TVKOZRLChart>(Form.get());
    Source = rtl::New<db::TDataSource>(Form.get());
    Adapter = rtl::New<TCountingChartAdapter>(Form.get());
    // The adapter's source is linked to Source before any dataset exists; Load later gives Source
    // its dataset, so each test picks its own.
    Adapter->Source()->SetDataSource(Source);
  }

  // An open in-memory dataset of one record.
  db::TDataSet* Memory(const std::vector<TColumn>& AColumns) {
    auto* dataSet = rtl::New<db::TMemoryDataSet>(Form.get());
    // Each field definition gets size 20 whatever its type.
    for (const TColumn& column : AColumns) dataSet->FieldDefs()->Add(column.Name, column.Type, 20);
    dataSet->Open();
    // One appended and posted record, so every dataset built here has exactly one row.
    dataSet->Append();
    for (const TColumn& column : AColumns) dataSet->FieldByName(column.Name)->SetAsString(column.Value);
    dataSet->Post();
    return dataSet;
  }

  // The table of a database that the sqlite3 tool builds from ASQL, opened.
  db::TDataSet* Sqlite(const std::string& ASQL, const char16_t* ATable) {
    // Both files keep the same names, so a second call in one test overwrites the first database's
    // script and file.
    const std::string file = Folder.File("chart.sqlite"), script = Folder.File("chart.sql");
    testsupport::WriteFileBytes(script, ASQL);
    // The script is fed to sqlite3 on standard input, which builds the database file that is then
    // opened below.
    const testsupport::TToolResult made =
        testsupport::RunTool("sqlite3 " + testsupport::Quoted(file) + " < " + testsupport::Quoted(script));
    // EXPECT rather than ASSERT, so a failed build still reaches the open below; the tool's output
    // is printed with the failure.
    EXPECT_EQ(made.ExitCode, 0) << made.Output;
    auto* connection = rtl::New<db::TSQLiteConnection>(Form.get());
    connection->Open(rtl::Utf8ToString(file));
    auto* dataSet = rtl::New<db::TSQLiteDataSet>(Form.get());
    dataSet->SetConnection(connection);
    dataSet->SetTableName(ATable);
    dataSet->Open();
    return dataSet;
  }

  // The mapping as "Y=Sales L=Name | Y=Costs" (kinds with a field, in kind order).
  std::string Mapping() {
    // Indexed by the point value type, so its order has to follow the enum's; index 0 is never
    // read, as the loop starts at cvtYValue.
    static const char* const kNames[] = {"", "Y", "X", "L", "Y2", "YV", "H", "Lo", "O", "C", "M"};
    std::string text;
    TVKOZRLChartDatabaseAdapterSeries* items = Adapter->Source()->Series();
    for (rtl::Integer i = 0; i < items->Count(); ++i) {
      std::string item;
      for (int kind = cvtYValue; kind < kChartPointValueTypeCount; ++kind) {
        const String& field = items->GetItem(i)->Field(static_cast<TVKOZRLChartPointValueType>(kind));
        // Kinds without a field are left out, so an item that maps nothing adds an empty piece
        // between separators.
        if (!field.empty())
          item += (item.empty() ? "" : " ") + std::string(kNames[kind]) + "=" + rtl::StringToUtf8(field);
      }
      text += (i ? " | " : "") + item;
    }
    return text;
  }

  // A series' points as "label:y" (or "x:y" without labels), separated by blanks.
  std::string Points(rtl::Integer ASerie) {
    std::string text;
    const TVKOZRLChartSerie* serie = Chart->Series()->GetItem(ASerie);
    for (rtl::Integer i = 0; i < serie->PointCount(); ++i) {
      const TVKOZRLChartPoint& point = *serie->Points(i);
      const String x =
          point.XValueText().empty() ? rtl::Utf8ToString(std::to_string(int(point.XValue()))) : point.XValueText();
      // std::to_string prints six decimals and the first five characters are kept: 2.5 gives
      // "2.500000" then "2.500", 10.5 gives "10.50", 30.25 gives "30.25".
      text += (i ? " " : "") + rtl::StringToUtf8(x) + ":" + std::to_string(point.YValue()).substr(0, 5);
    }
    return text;
  }

  // Setting the chart after the dataset is what starts a load when the adapter is active, as
  // AutoCreatedSeriesCarryLabelsAndLegend relies on; tests that want the load's exception switch
  // the adapter off first and call LoadItems themselves.
  void Load(db::TDataSet* ADataSet) {
    Source->SetDataSet(ADataSet);
    Adapter->SetChart(Chart);
  }

  // Declared before Form, so it is destroyed after the form and everything the form owns,
  // including any SQLite connection on a file inside it.
  testsupport::TempDir Folder;
  std::unique_ptr<fmx::TForm> Form;
  TVKOZRLChart* Chart = nullptr;
  db::TDataSource* Source = nullptr;
  TCountingChartAdapter* Adapter = nullptr;
};

// Row 2 has a NULL amount, row 3 a NULL cost and day, and its month holds a non-ASCII letter, so
// reads of NULL and of UTF-8 text are both covered.
constexpr char kSalesTable[] =
    "CREATE TABLE sales(id INTEGER, month TEXT, amount REAL, costs INTEGER, day DATE);\n"
    "INSERT INTO sales VALUES (1, 'Jan', 10.5, 4, '2024-01-31');\n"
    "INSERT INTO sales VALUES (2, 'Feb', NULL, 5, '2024-02-29');\n"  // no amount
    "INSERT INTO sales VALUES (3, 'Mär', 30.25, NULL, NULL);\n";

TEST_F(ChartAdapter, AutoCreateMapsFieldsByTypeAndFirstRecord) {
  const struct {
    const char* Case;
    std::vector<TColumn> Columns;
    bool SkipFirstColumn;
    const char* Expected;
    bool ReadFails;  // the record's value read in the locale: no number there
  } rows[] = {
      {"id skipped, words label, float value",
       {{u"ID", db::ftInteger, u"1"}, {u"Name", db::ftString, u"Ann"}, {u"Sales", db::ftFloat, u"2.5"}},
       true,
       "Y=Sales L=Name",
       false},
      {"first column kept: Sales finds no free item",
       {{u"ID", db::ftInteger, u"1"}, {u"Name", db::ftString, u"Ann"}, {u"Sales", db::ftFloat, u"2.5"}},
       false,
       "Y=ID L=Name | Y=Sales L=Name",
       false},
      {"number text is a value",
       {{u"ID", db::ftInteger, u"1"}, {u"Amount", db::ftString, u"12.5"}},
       true,
       "Y=Amount",
       true},
      {"two texts: the second is ignored",
       {{u"ID", db::ftInteger, u"1"},
        {u"A", db::ftString, u"x"},
        {u"B", db::ftString, u"y"},
        {u"V", db::ftFloat, u"1"}},
       true,
       "Y=V L=A",
       false},
      {"small integers, currency, wide strings and large integers are not mapped",
       {{u"ID", db::ftInteger, u"1"},
        {u"S", db::ftSmallint, u"2"},
        {u"C", db::ftCurrency, u"3"},
        {u"W", db::ftWideString, u"w"},
        {u"L", db::ftLargeint, u"4"}},
       true,
       "",
       false},
      {"the marker value counts as no number",
       {{u"ID", db::ftInteger, u"1"}, {u"T", db::ftString, u"-123456789"}, {u"V", db::ftFloat, u"1"}},
       true,
       "Y=V L=T",
       false},
  };
  std::vector<db::TDataSet*> dataSets;
  // All datasets are filled before the comma locale below, so "2.5" and "12.5" are stored under
  // the default settings.
  for (const auto& row : rows) dataSets.push_back(Memory(row.Columns));
  // A comma locale: number texts are still read with a dot.
  const rtl::TFormatSettingsScope locale;
  rtl::FormatSettings().DecimalSeparator = u',';
  rtl::FormatSettings().ThousandSeparator = u'.';
  // Inactive, so Load only links the dataset and chart; the load itself happens in LoadItems,
  // inside the try, where a conversion error can be caught.
  Adapter->SetActive(false);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    SCOPED_TRACE(row.Case);
    // The flag is set before Load so the mapping of each row is built with that row's setting.
    Adapter->SetSkipFirstColumn(row.SkipFirstColumn);
    bool readFailed = false;
    try {
      Load(dataSets[i]);
      // For the "12.5" text row, the text field is mapped as a value and the read under the comma
      // locale raises EConvertError.
      Adapter->LoadItems();
    } catch (const rtl::EConvertError&) {
      readFailed = true;
    }
    EXPECT_EQ(readFailed, row.ReadFails);
    // Checked even after a failed read: the mapping built before the failure stays in place.
    EXPECT_EQ(Mapping(), row.Expected);
  }
}

TEST_F(ChartAdapter, AutoCreatedSeriesCarryLabelsAndLegend) {
  // The adapter is active by default, so Load alone maps and fills the chart.
  Load(Memory({{u"ID", db::ftInteger, u"1"}, {u"Name", db::ftString, u"Ann"}, {u"Sales", db::ftFloat, u"2.5"}}));
  ASSERT_EQ(Chart->Series()->Count(), 1);
  // The legend comes from the value field's name.
  EXPECT_EQ(Chart->Series()->GetItem(0)->LegendText(), u"Sales");
  EXPECT_EQ(Points(0), "Ann:2.500");
  EXPECT_FALSE(Chart->Series()->GetItem(0)->XValues()->AutoUnits());  // a label per point
}

TEST_F(ChartAdapter, SqliteColumnsFillPoints) {
  Load(Sqlite(kSalesTable, u"sales"));
  // Automatic mapping: only the REAL column is a value; SQLite's text and 64-bit integer
  // columns are not mapped.
  EXPECT_EQ(Mapping(), "Y=amount");
  Adapter->BindSeries({u"amount", u"costs"}, u"", u"month");  // added to the automatic item
  // The automatic item made on Load stays first, so the bound items become series 1 and 2.
  EXPECT_EQ(Mapping(), "Y=amount | Y=amount L=month | Y=costs L=month");
  ASSERT_EQ(Chart->Series()->Count(), 3);
  EXPECT_EQ(Points(1), "Jan:10.50 Feb:0.000 Mär:30.25");  // NULL reads as 0
  EXPECT_EQ(Points(2), "Jan:4.000 Feb:5.000 Mär:0.000");
  EXPECT_EQ(Chart->Series()->GetItem(2)->LegendText(), u"costs");

  // Dates as X values: the date-time number of the day, NULL as 0.
  Adapter->Source()->Series()->Clear();
  Adapter->BindSeries({u"costs"}, u"day", u"");
  ASSERT_EQ(Chart->Series()->Count(), 1);
  const TVKOZRLChartSerie* serie = Chart->Series()->GetItem(0);
  EXPECT_EQ(serie->Points(0)->XValue(), 45322);  // 2024-01-31
  EXPECT_EQ(serie->Points(1)->XValue(), 45351);  // 2024-02-29
  EXPECT_EQ(serie->Points(2)->XValue(), 0);
  // With no label field, each point's X is its number, unlike the labelled series above.
  EXPECT_TRUE(serie->XValues()->AutoUnits());  // no label field
}

TEST_F(ChartAdapter, EmptyTableGivesSeriesWithoutPoints) {
  Load(Sqlite("CREATE TABLE sales(month TEXT, amount REAL);\n", u"sales"));
  Adapter->BindSeries({u"amount"}, u"", u"month");
  // With no rows, both series exist but have neither points nor a legend.
  ASSERT_EQ(Chart->Series()->Count(), 2);  // the automatic one and the bound one
  for (rtl::Integer i = 0; i < 2; ++i) {
    EXPECT_EQ(Chart->Series()->GetItem(i)->PointCount(), 0);
    EXPECT_EQ(Chart->Series()->GetItem(i)->LegendText(), u"");
  }
}

TEST_F(ChartAdapter, FailedLoadLeavesEveryStateAsItWas) {
  const struct {
    const char* Case;
    const char16_t* Field;
    const char* Error;
  } rows[] = {
      {"a field the table does not have", u"nope", "Field 'nope' not found"},
      {"a text that is no number", u"month", "not a valid floating point value"},
  };
  db::TDataSet* dataSet = Sqlite(kSalesTable, u"sales");
  Load(dataSet);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Case);
    // Inactive, so BindSeries only records the bad field and the error comes from LoadItems inside
    // the try.
    Adapter->SetActive(false);
    Adapter->Source()->Series()->Clear();
    Adapter->BindSeries({row.Field}, u"", u"");
    // Puts the cursor on record 3, so the check below shows the load moved it back to where it
    // stood.
    dataSet->Last();
    try {
      Adapter->LoadItems();
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
      EXPECT_NE(std::string(e.what()).find(row.Error), std::string::npos) << e.what();
    }
    // Each flag has to be reset after the failure; a lock left on chart, dataset controls or
    // source would block later loads.
    EXPECT_FALSE(Chart->IsUpdating());
    EXPECT_FALSE(dataSet->ControlsDisabled());
    EXPECT_EQ(dataSet->RecNo(), 3);
    EXPECT_FALSE(Adapter->Source()->IsUpdating());
  }
  // A later load is not blocked.
  Adapter->Source()->Series()->Clear();
  Adapter->BindSeries({u"amount"}, u"", u"month");
  Adapter->LoadItems();
  EXPECT_EQ(Points(0), "Jan:10.50 Feb:0.000 Mär:30.25");
}

TEST_F(ChartAdapter, ItemWithoutYFieldGetsItsOwnSeries) {
  Load(Sqlite(kSalesTable, u"sales"));
  Adapter->SetActive(false);
  Adapter->Source()->Series()->Clear();
  Adapter->BindSeries({u"amount"}, u"", u"");
  // An item that has only a label field; it still gets a series, with each point's Y left at 0.
  Adapter->Source()->Series()->Add()->StoreField(cvtXLabel, u"month");  // no Y field
  Adapter->BindSeries({u"costs"}, u"", u"");
  Adapter->LoadItems();
  ASSERT_EQ(Chart->Series()->Count(), 3);
  EXPECT_EQ(Points(1), "Jan:0.000 Feb:0.000 Mär:0.000");
  // Without a label field, the costs points are numbered 0, 1 and 2 as X.
  EXPECT_EQ(Points(2), "0:4.000 1:5.000 2:0.000");  // costs stay in their own series
}

TEST_F(ChartAdapter, MultiPointTakesHighAsMainValue) {
  Load(
      Sqlite("CREATE TABLE k(d TEXT, hi REAL, lo REAL, op REAL, cl REAL, me REAL);\n"
             "INSERT INTO k VALUES ('Mon', 9, 1, 3, 7, 5);\n",
             u"k"));
  Adapter->Source()->Series()->Clear();
  // The empty argument leaves the X field unset and "d" becomes the label, as the mapping shows.
  Adapter->BindSeriesMultiPoint(u"hi", u"lo", u"op", u"cl", u"me", u"", u"d");
  EXPECT_EQ(Mapping(), "Y=hi L=d Lo=lo O=op C=cl M=me");
  ASSERT_EQ(Chart->Series()->Count(), 1);
  const TVKOZRLChartPoint& point = *Chart->Series()->GetItem(0)->Points(0);
  // The high field feeds the point's main value, so YValue is 9 while YValueHigh stays 0.
  EXPECT_EQ(point.YValue(), 9);
  EXPECT_EQ(point.YValueHigh(), 0);
  EXPECT_EQ(point.YValueLow(), 1);
  EXPECT_EQ(point.YValueOpen(), 3);
  EXPECT_EQ(point.YValueClose(), 7);
  EXPECT_EQ(point.YValueMedian(), 5);
}

TEST_F(ChartAdapter, ReloadsFollowSettersAndDatasetOpening) {
  db::TDataSet* dataSet = Sqlite(kSalesTable, u"sales");
  Load(dataSet);
  Adapter->Source()->Series()->Clear();
  // Binds amount as Y, id as X, month as label and costs as the second Y value.
  Adapter->BindSeriesEx({u"amount"}, u"id", u"month", {u"costs"}, {});
  EXPECT_EQ(Mapping(), "Y=amount X=id L=month Y2=costs");
  // Taken after the binding, so the loads the binding started are not counted.
  const int before = Adapter->Loads;
  TVKOZRLChartDatabaseAdapterSeriesItem* item = Adapter->Source()->Series()->GetItem(0);
  const struct {
    const char* Case;
    std::function<void()> Step;
    int Loads;
  } rows[] = {
      {"YValue changed", [&] { item->SetYValue(u"costs"); }, 1},
      {"YValue the same", [&] { item->SetYValue(u"costs"); }, 0},
      {"YValueHigh set", [&] { item->SetYValueHigh(u"amount"); }, 1},
      {"YValueHigh the same again", [&] { item->SetYValueHigh(u"amount"); }, 1},
      {"SkipFirstColumn changed", [&] { Adapter->SetSkipFirstColumn(false); }, 1},
      {"scrolling", [&] { dataSet->Next(); }, 0},
      {"closing", [&] { dataSet->Close(); }, 1},  // the link hears it; a closed dataset fills nothing
      {"opening", [&] { dataSet->Open(); }, 1},
  };
  // The expected count grows by each row's Loads, so every row checks only the reloads its own
  // step started.
  int loads = before;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Case);
    row.Step();
    loads += row.Loads;
    EXPECT_EQ(Adapter->Loads, loads);
  }
}

TEST_F(ChartAdapter, NoMappingAndNoAutoCreateRaises) {
  // Inactive, so Load does not raise before the try is reached.
  Adapter->SetActive(false);
  Load(Memory({{u"V", db::ftFloat, u"1"}}));
  Adapter->SetAutoCreateSeries(false);
  try {
    Adapter->LoadItems();
    ADD_FAILURE() << "no error";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "No Series added or AutoCreateSeries is not set in TVKOZRLChartDatabaseAdapter source.");
  }
  Adapter->SetAutoCreateSeries(true);
  Source->SetDataSet(nullptr);
  // Without a dataset the source reports nothing to load instead of raising.
  EXPECT_FALSE(Adapter->Source()->CheckDataSet());  // no dataset: nothing to load
}

TEST_F(ChartAdapter, LoadsAppendAndOnlyTheFirstSeriesShowsAxes) {
  // With ClearSeries off, each load appends to the series already in the chart.
  Chart->LoadOptions()->SetClearSeries(false);
  Chart->LoadOptions()->SetYGrid(false);
  Load(Memory({{u"ID", db::ftInteger, u"1"}, {u"A", db::ftFloat, u"1"}, {u"B", db::ftFloat, u"2"}}));
  // Load filled two series (A and B, with ID skipped) and this call two more, giving four.
  Adapter->LoadItems();
  ASSERT_EQ(Chart->Series()->Count(), 4);
  EXPECT_FALSE(Chart->Series()->GetItem(0)->XValues()->Positions().Empty());
  EXPECT_FALSE(Chart->Series()->GetItem(0)->YValues()->ShowGrid());
  // Only the first series keeps axis positions; each later one has none.
  for (rtl::Integer i = 1; i < 4; ++i) EXPECT_TRUE(Chart->Series()->GetItem(i)->YValues()->Positions().Empty()) << i;
}

TEST_F(ChartAdapter, EventsSteerTheMappingAndSeeEveryPoint) {
  // The label column goes to every item; a float column is made the X value.
  Adapter->SetOnSetFieldValueType(
      [](rtl::TObject*, const String& AName, db::TField*, TVKOZRLChartPointValueType& AKind) {
        // Only the column named X is moved to the X value; every other column keeps the kind the
        // adapter chose.
        if (AName == u"X") AKind = cvtXValue;
      });
  Adapter->SetOnSetFieldValueIndex(
      [](rtl::TObject*, TVKOZRLChartDatabaseAdapterSeries*, rtl::Integer&, bool& AAll) { AAll = true; });
  int points = 0, series = 0;
  Adapter->SetOnFieldsToPoint([&](rtl::TObject*, db::TFields*, TVKOZRLChartSerie*, TVKOZRLChartPoint*) { ++points; });
  Adapter->SetOnFieldsToSeries([&](rtl::TObject*, db::TFields*, TVKOZRLChartSerie*) { ++series; });
  Load(Memory({{u"ID", db::ftInteger, u"1"},
               {u"A", db::ftFloat, u"1"},
               {u"B", db::ftFloat, u"2"},
               {u"X", db::ftFloat, u"3"},
               {u"N", db::ftString, u"n"}}));
  EXPECT_EQ(Mapping(), "Y=A X=X L=N | Y=B X=X L=N");
  EXPECT_EQ(points, 2);
  // One record on two series gives one point event and one series event per series.
  EXPECT_EQ(series, 2);
}

TEST(ChartAdapterNumbers, TryStrToFloatDotIgnoresTheLocale) {
  const rtl::TFormatSettingsScope locale;
  rtl::FormatSettings().DecimalSeparator = u',';
  rtl::FormatSettings().ThousandSeparator = u'.';
  const struct {
    const char16_t* Text;
    bool Ok;
    double Value;  // 7 when unchanged
  } rows[] = {
      {u"12.5", true, 12.5},  //
      {u" -3 ", true, -3},    // blanks around
      {u"1E3", true, 1000},   //
      {u"12,5", false, 7},    // the locale's separator is no decimal separator here
      {u"abc", false, 7},     //
      {u"", false, 7},        //
  };
  for (const auto& row : rows) {
    // Starts at 7 each row, so a failed parse is seen to leave the value untouched.
    double value = 7;
    EXPECT_EQ(TryStrToFloatDot(row.Text, value), row.Ok) << rtl::StringToUtf8(row.Text);
    EXPECT_EQ(value, row.Value) << rtl::StringToUtf8(row.Text);
  }
  // Reading a number with a dot does not touch the global settings, which still hold the comma set
  // above.
  EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, u',');
}

TEST_F(ChartAdapter, ItemsAndSourcesCopyAndPublish) {
  TVKOZRLChartDatabaseAdapterSeriesItem* item = Adapter->Source()->Series()->Add();
  item->SetYValueLow(u"lo");
  auto* other = rtl::New<TVKOZRLChartDatabaseAdapter>(Form.get());
  // Assign copies the data source link, so both adapters now point at Source.
  other->Assign(Adapter);
  EXPECT_EQ(other->Source()->DataSource(), Source);
  // Item Assign copies the field names, here the low value field.
  other->Source()->Series()->Add()->Assign(item);
  EXPECT_EQ(other->Source()->Series()->GetItem(0)->YValueLow(), u"lo");
  EXPECT_EQ(other->GetVersion(), u"1.0.0.0");
  EXPECT_TRUE(other->SkipFirstColumn());
  // The class is registered under its name, so a look-up by name returns it.
  EXPECT_EQ(rtl::GetClass(u"TVKOZRLChartDatabaseAdapter"), TVKOZRLChartDatabaseAdapter::Class());
  // The published mapping reaches the settings file.
  rtl::TStringStream settings;
  Adapter->SaveSettingsToStream(settings, false);
  const std::string json = rtl::StringToUtf8(settings.DataString());
  EXPECT_NE(json.find("\"YValueLow\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"lo\""), std::string::npos) << json;
  // Freeing the data source clears the link in both adapters, not only in the one set up with it.
  delete Source;  // a freed data source leaves both adapters
  EXPECT_EQ(Adapter->Source()->DataSource(), nullptr);
  EXPECT_EQ(other->Source()->DataSource(), nullptr);
}

}  // namespace
}  // namespace vkozrl
