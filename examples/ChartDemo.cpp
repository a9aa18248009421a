/*
 * Writes a six-month sales table into a fresh SQLite file and opens it as a dataset behind a data
 * source. The chart database adapter turns the revenue and costs columns into chart series
 * labelled by month, and the form is then painted into a bitmap. The connection, dataset, source,
 * chart and adapter are all owned by the form, so they are freed with it when the function
 * returns.
 */
#include "examples/ChartDemo.h"

#include "data/FMX.VKOZRLChartDatabaseAdapter.h"
#include "platform/data/SQLiteDataSet.h"
#include "platform/ui/Forms.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {

TChartDemoOutput RunChartDemo(const std::filesystem::path& AFolder) {
  TChartDemoOutput output;
  output.DatabaseFile = AFolder / "sales.sqlite";
  // Removing any old file first means the CREATE TABLE below never meets an existing table.
  std::filesystem::remove(output.DatabaseFile);

  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, kChartDemoWidth, kChartDemoHeight);
  auto* connection = rtl::New<db::TSQLiteConnection>(form.get());
  connection->Open(rtl::Utf8ToString(output.DatabaseFile.string()), true);
  connection->ExecSQL(u"CREATE TABLE sales(month TEXT, revenue REAL, costs REAL)");
  // One row per index of the three parallel six-element arrays. ?1 to ?3 take month, revenue and
  // costs in the table's column order.
  for (size_t i = 0; i < kChartDemoMonths.size(); ++i)
    connection->ExecSQL(u"INSERT INTO sales VALUES (?1, ?2, ?3)",
                        {db::Variant(rtl::String(kChartDemoMonths[i])), db::Variant(kChartDemoRevenue[i]),
                         db::Variant(kChartDemoCosts[i])});
  auto* sales = rtl::New<db::TSQLiteDataSet>(form.get());
  sales->SetConnection(connection);
  sales->SetTableName(u"sales");
  auto* source = rtl::New<db::TDataSource>(form.get());
  source->SetDataSet(sales);

  auto* chart = rtl::New<TVKOZRLChart>(form.get());
  chart->SetParent(form.get());
  chart->SetBounds(0, 0, kChartDemoWidth, kChartDemoHeight);
  auto* adapter = rtl::New<TVKOZRLChartDatabaseAdapter>(form.get());
  adapter->Source()->SetDataSource(source);
  adapter->BindSeries({u"revenue", u"costs"}, u"", u"month");
  // The adapter gets its source, bound columns and chart before the dataset opens.
  adapter->SetChart(chart);
  sales->Open();  // the adapter fills the chart as the dataset opens
  // Counted after Open, since the series are made as the dataset opens.
  output.SeriesCount = chart->Series()->Count();

  output.Picture = std::make_unique<fmx::TBitmap>(kChartDemoWidth, kChartDemoHeight);
  form->PaintTo(*output.Picture->Canvas(), rtl::TRectF(0, 0, kChartDemoWidth, kChartDemoHeight));
  return output;
}

}  // namespace vkozrl::gallery
