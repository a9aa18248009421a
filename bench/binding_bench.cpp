// Moving through a SQLite table record by record with a data binder keeping five single
// values and a grid's selection in step, against reading the same five fields straight from
// the dataset per move.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/FMX.VKOZRLDataBinding.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/data/SQLiteDataSet.h"
#include "rtl/Utf8.h"

namespace {

using rtl::Integer;
using rtl::String;

// Rows in the table for the Ours and Peer runs, so both move through the same data; the Scale run
// passes its own counts instead.
constexpr Integer kPeopleRows = 100000;

// The five bound values.
class TRecordView : public rtl::TComponent {
  RTL_CLASS(TRecordView, rtl::TComponent)

 public:
  // Publishes the five fields under the names RunBinderMoves hands to ConnectSingle, so a name
  // changed here must change there too; Color alone also passes AlphaColorTypeInfo().
  static void PublishProperties(rtl::TPublisher<TRecordView>& P) {
    P.Property(u"Name", &TRecordView::Name, &TRecordView::Name);
    P.Property(u"Age", &TRecordView::Age, &TRecordView::Age);
    P.Property(u"City", &TRecordView::City, &TRecordView::City);
    P.Property(u"Score", &TRecordView::Score, &TRecordView::Score);
    P.Property(u"Color", &TRecordView::Color, &TRecordView::Color, vkozrl::AlphaColorTypeInfo());
  }
  String Name, City;
  Integer Age = 0;
  double Score = 0;
  vkozrl::TAlphaColor Color = 0;

 protected:
  TRecordView() = default;
};

// A grid that keeps only its visible rows' cells and the selection.
class TVisibleRowsGrid : public rtl::TComponent,
                         public vkozrl::IVKOZRLDataBinderGrid,
                         public vkozrl::IVKOZRLDataBinderSelection {
  RTL_CLASS(TVisibleRowsGrid, rtl::TComponent)
  RTL_INTERFACES(rtl::TComponent, vkozrl::IVKOZRLDataBinderBase, vkozrl::IVKOZRLDataBinderGrid,
                 vkozrl::IVKOZRLDataBinderSelection)

 public:
  static constexpr Integer kVisibleRows = 20;
  void BeginDataUpdate() override {}
  void EndDataUpdate() override {}
  void SetDataColumnCount(Integer ACount) override { FColumns = ACount; }
  void SetDataRowCount(Integer ACount) override { FRows = ACount; }
  void ClearData() override { FRows = 0; }
  Integer GetDataRowCount() override { return FRows; }
  void SetDataCell(Integer AColumn, Integer ARow, const String& AText) override {
    // Only the first 20 rows and 5 columns are kept, so a call for row 25 or column 7 costs only
    // the test, and the grid's memory does not grow with the table.
    if (ARow < kVisibleRows && AColumn < kColumns) FCells[ARow][AColumn] = AText;
  }
  void SetDataColumnHeader(Integer, const String&) override {}
  void InsertDataRow(Integer) override { ++FRows; }
  Integer GetDataActiveIndex() override { return FActive; }
  void SetDataActiveIndex(Integer AIndex) override { FActive = AIndex; }

 protected:
  TVisibleRowsGrid() = default;

 private:
  static constexpr Integer kColumns = 5;
  String FCells[kVisibleRows][kColumns];
  // FActive starts at -1, no row selected, until SetDataActiveIndex is called.
  Integer FColumns = 0, FRows = 0, FActive = -1;
};

// One SQLite file per table size, made once per run with one statement.
class TPeopleTable {
 public:
  explicit TPeopleTable(Integer ARows) {
    // The name holds the process id and the row count, so runs of different sizes and concurrent
    // processes each get their own file.
    FFile = std::filesystem::temp_directory_path() /
            ("vkozrl-binding-bench-" + std::to_string(getpid()) + "-" + std::to_string(ARows) + ".sqlite");
    std::filesystem::remove(FFile);
    // Everything made below has FOwner as its owner; the destructor releases it before removing
    // the file.
    FOwner.reset(rtl::New<rtl::TComponent>(nullptr));
    auto* connection = rtl::New<db::TSQLiteConnection>(FOwner.get());
    connection->Open(rtl::Utf8ToString(FFile.string()), true);
    connection->ExecSQL(u"CREATE TABLE people(name TEXT, age INTEGER, city TEXT, score REAL, color TEXT)");
    // A recursive CTE counts i from 1 to ?1, bound to ARows, and inserts a row per i; for i = 95
    // that is 'Person 95', age 5, 'City 95', a score of about 13.57, and a colour text of # and
    // six hex digits, the modulus keeping the value below 16777216.
    connection->ExecSQL(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        u"INSERT INTO people SELECT 'Person ' || i, i % 90, 'City ' || (i % 300), i / 7.0, "
        u"printf('#%06X', (i * 2654435761) % 16777216) FROM n",
        {db::Variant(ARows)});
    DataSet = rtl::New<db::TSQLiteDataSet>(FOwner.get());
    DataSet->SetConnection(connection);
    DataSet->SetTableName(u"people");
    DataSet->Open();
    Source = rtl::New<db::TDataSource>(FOwner.get());
    Source->SetDataSet(DataSet);
  }
  ~TPeopleTable() {
    FOwner.reset();
    std::filesystem::remove(FFile);
  }

  // Moves to the next record, wrapping round at the end.
  void Move() {
    DataSet->Next();
    // Stepping past the last record sets Eof and First starts over, so the loop can run for any
    // number of iterations whatever the row count.
    if (DataSet->Eof()) DataSet->First();
  }

  db::TSQLiteDataSet* DataSet = nullptr;
  db::TDataSource* Source = nullptr;

 private:
  std::filesystem::path FFile;
  std::unique_ptr<rtl::TComponent> FOwner;
};

// The binder over a table of ARows: five single values and the grid.
void RunBinderMoves(benchmark::State& state, Integer ARows) {
  TPeopleTable table(ARows);
  // A second owner for the view, grid and binder, released at the end while the table and its
  // source still exist.
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* view = rtl::New<TRecordView>(owner.get());
  auto* grid = rtl::New<TVisibleRowsGrid>(owner.get());
  auto* binder = rtl::New<vkozrl::TVKOZRLDataBinder>(owner.get());
  // Binds each view property to its table column: five single-value bindings on the one source.
  for (const auto& [property, field] :
       {std::pair{u"Name", u"name"}, {u"Age", u"age"}, {u"City", u"city"}, {u"Score", u"score"}, {u"Color", u"color"}})
    binder->ConnectSingle(view, table.Source, property, field);
  binder->ConnectGrid(grid, table.Source);
  binder->SetActive(true);
  for (auto _ : state) {
    table.Move();
    // Each iteration is one record move; whatever the binder does in response falls inside the
    // timing, and reading Age keeps the result in use.
    benchmark::DoNotOptimize(view->Age);
  }
  // Checked after the loop: an empty Name means no bound value reached the view, so the run is
  // flagged as an error.
  if (view->Name.empty()) state.SkipWithError("the binder did not fill the view");
  owner.reset();
}

void BM_BindingMove_Ours(benchmark::State& state) { RunBinderMoves(state, kPeopleRows); }
BENCHMARK(BM_BindingMove_Ours);

void BM_BindingMove_Peer(benchmark::State& state) {
  state.SetLabel("dataset fields read directly");
  TPeopleTable table(kPeopleRows);
  db::TDataSet& people = *table.DataSet;
  // Fields are looked up once before timing, so each iteration pays only the move and five reads
  // with their conversions.
  db::TField* name = people.FieldByName(u"name");
  db::TField* age = people.FieldByName(u"age");
  db::TField* city = people.FieldByName(u"city");
  db::TField* score = people.FieldByName(u"score");
  db::TField* color = people.FieldByName(u"color");
  for (auto _ : state) {
    table.Move();
    benchmark::DoNotOptimize(name->AsString());
    benchmark::DoNotOptimize(age->AsInteger());
    benchmark::DoNotOptimize(city->AsString());
    benchmark::DoNotOptimize(score->AsFloat());
    benchmark::DoNotOptimize(color->AsString());
  }
}
BENCHMARK(BM_BindingMove_Peer);

// The time per move stays flat as the table grows (1x = 1,000 rows).
void BM_BindingMove_Scale(benchmark::State& state) { RunBinderMoves(state, static_cast<Integer>(state.range(0))); }
// Each argument builds its own table, so only the move loop is compared across 1,000, 10,000 and
// 100,000 rows.
BENCHMARK(BM_BindingMove_Scale)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
