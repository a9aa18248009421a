// Filling a chart from a SQLite table: opening the dataset, which makes the adapter load a
// series of labelled points per bound column, against reading the same columns straight
// through SQLite's C interface into points of the same shape.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/FMX.VKOZRLChartDatabaseAdapter.h"
#include "platform/data/SQLiteDataSet.h"
#include "rtl/Utf8.h"

namespace {

using rtl::Integer;
using rtl::String;

constexpr Integer kSalesRows = 100000;

// One SQLite file per table size with a label and two value columns, made once per run.
class TSalesTable {
 public:
  explicit TSalesTable(Integer ARows) {
    FFile = std::filesystem::temp_directory_path() /
            ("vkozrl-chart-bench-" + std::to_string(getpid()) + "-" + std::to_string(ARows) + ".sqlite");
    std::filesystem::remove(FFile);
    FOwner.reset(rtl::New<rtl::TComponent>(nullptr));
    Connection = rtl::New<db::TSQLiteConnection>(FOwner.get());
    Connection->Open(rtl::Utf8ToString(FFile.string()), true);
    Connection->ExecSQL(u"CREATE TABLE sales(month TEXT, amount REAL, costs REAL)");
    Connection->ExecSQL(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        u"INSERT INTO sales SELECT 'Month ' || i, i / 7.0, (i % 100) * 1.5 FROM n",
        {db::Variant(ARows)});
  }
  ~TSalesTable() {
    FOwner.reset();
    std::filesystem::remove(FFile);
  }

  const std::filesystem::path& File() const { return FFile; }
  rtl::TComponent* Owner() const { return FOwner.get(); }
  db::TSQLiteConnection* Connection = nullptr;

 private:
  std::filesystem::path FFile;
  std::unique_ptr<rtl::TComponent> FOwner;
};

// Each iteration opens the table's dataset; the adapter fills the chart as it opens.
void RunAdapterFill(benchmark::State& state, Integer ARows) {
  TSalesTable table(ARows);
  auto* dataSet = rtl::New<db::TSQLiteDataSet>(table.Owner());
  dataSet->SetConnection(table.Connection);
  dataSet->SetTableName(u"sales");
  auto* source = rtl::New<db::TDataSource>(table.Owner());
  source->SetDataSet(dataSet);
  auto* chart = rtl::New<vkozrl::TVKOZRLChart>(table.Owner());
  auto* adapter = rtl::New<vkozrl::TVKOZRLChartDatabaseAdapter>(table.Owner());
  adapter->Source()->SetDataSource(source);
  adapter->BindSeries({u"amount", u"costs"}, u"", u"month");
  adapter->SetChart(chart);
  for (auto _ : state) {
    dataSet->Close();
    dataSet->Open();
    benchmark::DoNotOptimize(chart->Series()->GetItem(1)->PointCount());
  }
  if (chart->Series()->Count() != 2 || chart->Series()->GetItem(1)->PointCount() != ARows)
    state.SkipWithError("the adapter did not fill the chart");
  state.SetItemsProcessed(state.iterations() * ARows);
}

void BM_ChartFill_Ours(benchmark::State& state) { RunAdapterFill(state, kSalesRows); }
BENCHMARK(BM_ChartFill_Ours)->Unit(benchmark::kMillisecond);

// The points the peer makes: the label as UTF-16 text and the value, per column.
struct TPeerPoint {
  String Label;
  double Value;
};

void BM_ChartFill_Peer(benchmark::State& state) {
  state.SetLabel("sqlite3 C interface, same columns");
  TSalesTable table(kSalesRows);
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(table.File().c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the table");
    return;
  }
  std::vector<TPeerPoint> amounts, costs;
  for (auto _ : state) {
    amounts.clear();
    costs.clear();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, "SELECT month, amount, costs FROM sales", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const String label =
          rtl::Utf8ToString(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                             static_cast<size_t>(sqlite3_column_bytes(statement, 0))));
      amounts.push_back({label, sqlite3_column_double(statement, 1)});
      costs.push_back({label, sqlite3_column_double(statement, 2)});
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(costs.size());
  }
  sqlite3_close(database);
  state.SetItemsProcessed(state.iterations() * kSalesRows);
}
BENCHMARK(BM_ChartFill_Peer)->Unit(benchmark::kMillisecond);

// The time per row stays flat as the table grows (1x = 1,000 rows).
void BM_ChartFill_Scale(benchmark::State& state) { RunAdapterFill(state, static_cast<Integer>(state.range(0))); }
BENCHMARK(BM_ChartFill_Scale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
