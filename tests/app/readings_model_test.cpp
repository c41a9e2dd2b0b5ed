// The table of readings: its cells in both number formats, what a screen
// reader hears for a reading without a reply, and the rows copied as text.
#include "InterfaceLanguage.h"
#include "Locales.h"
#include "ReadingsModel.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using Row = QStringList;

// Reads the text a user sees: data() without a role means the display role. An invalid value turns
// into an empty string here, so the rows can't tell an empty cell from one the model refuses;
// tests that care ask isValid() themselves. A model without rows gives an empty vector, which the
// Empty case expects.
std::vector<Row> Cells(const TReadingsModel& model)
{
    std::vector<Row> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        Row cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.data(model.index(row, column)).toString();
        rows.push_back(cells);
    }
    return rows;
}

// The case holds its measurement by value. SetMeasurement() takes an address, and the parameter it
// points into outlives the model in the test body.
struct ModelCase {
    const char* name;
    TMeasurement measurement;
    QLocale locale;
    std::vector<Row> rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure; without it,
// it would dump the bytes of the struct.
void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.name; }

// Builds a measurement whose length and end are the same everywhere, so that cases differ only in
// what they pass. Without stoppedAfter no reading is cut off; with 3, the readings at indexes 0 to
// 2 still count and those from index 3 on are missing.
TMeasurement Measured(TMeasurementKind kind, TChannel channel, std::vector<TSample> samples,
                      std::optional<std::size_t> stoppedAfter = std::nullopt)
{
    return {.Kind = kind, .Channel = channel, .DurationMs = 7500, .Samples = std::move(samples),
            .StoppedAfter = stoppedAfter, .Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42))};
}

class ReadingsModelCells : public testing::TestWithParam<ModelCase> {};

TEST_P(ReadingsModelCells, ShowTimeCountAndValueOrThatNoReplyCame)
{
    // The language of the words and the format of the numbers are separate: StoredNoise expects
    // "Lärm: 15" beside "0.000", German words with a decimal point.
    const TInterfaceTranslation german(TInterfaceLanguage::German);
    const ModelCase& c = GetParam();
    TReadingsModel model;
    model.SetMeasurement(&c.measurement, c.locale);
    // Holds in the Empty case too: no rows, but still three columns.
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(Cells(model), c.rows);
}

// Times are milliseconds shown as seconds with three decimals and no group separators, so 86400000
// becomes "86400.000". Any negative count means no reply, -3 as well as -1: the count cell is then
// empty and the value cell says so. The lambda's names become part of the test names, so they must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Measurements, ReadingsModelCells,
    testing::Values(
        // 25.012 and -18.613 °C; the reading after the reset counts as missing whatever its cell holds.
        ModelCase{"StoredWithMissingAndReset",
                  Measured(TMeasurementKind::Stored, chTemperature, {{0, 128}, {125, -1}, {250, 20}, {375, 128}}, 3),
                  GermanNumbers,
                  {{"0,000", "128", "25,0 °C"},
                   {"0,125", "", "ohne Antwort"},
                   {"0,250", "20", "-18,6 °C"},
                   {"0,375", "", "ohne Antwort"}}},
        ModelCase{"StoredNoise", Measured(TMeasurementKind::Stored, chNoise, {{0, 15}, {2000, -3}, {86400000, 255}}),
                  QLocale::c(),
                  {{"0.000", "15", "Lärm: 15"}, {"2.000", "", "ohne Antwort"}, {"86400.000", "255", "Lärm: 255"}}},
        // 339.694 and 332.948 lx.
        ModelCase{"RecordedLight", Measured(TMeasurementKind::Recorded, chLight, {{0, 168}, {20, 167}}), GermanNumbers,
                  {{"0,000", "168", "340 Lux"}, {"0,020", "167", "333 Lux"}}},
        ModelCase{"RecordedInput", Measured(TMeasurementKind::Recorded, chInput, {{0, 249}, {40, 1}}), EnglishNumbers,
                  {{"0.000", "249", "1"}, {"0.040", "1", "0"}}},
        ModelCase{"StoredVoltage", Measured(TMeasurementKind::Stored, chVoltage, {{0, 255}, {1, 0}}), GermanNumbers,
                  {{"0,000", "255", "4,40 Volt"}, {"0,001", "0", "0,00 Volt"}}},
        ModelCase{"Empty", Measured(TMeasurementKind::Recorded, chLight, {}), GermanNumbers, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class ReadingsModelTest : public testing::Test {
protected:
    const TInterfaceTranslation german_{TInterfaceLanguage::German};
    // Two rows lack a value for different reasons: row 1 by its count of -1, row 3 because it lies
    // past the stop although it holds the same 128 as row 0.
    TMeasurement stored_ =
        Measured(TMeasurementKind::Stored, chTemperature, {{0, 128}, {125, -1}, {250, 20}, {375, 128}}, 3);
    // Declared after stored_, so it is destroyed first and never outlives the measurement it may
    // point to.
    TReadingsModel model_;
};

TEST_F(ReadingsModelTest, TellsAScreenReaderWhatAnEmptyOrBareCellMeans)
{
    model_.SetMeasurement(&stored_, GermanNumbers);
    // An invalid answer for this role is meaningful: Qt's accessibility then falls back to the
    // display text, so the model needs to speak up only where that text is not enough.
    const auto accessible = [this](int row, int column) {
        return model_.data(model_.index(row, column), Qt::AccessibleTextRole);
    };
    // A cell that reads well is read as shown.
    EXPECT_FALSE(accessible(0, TReadingsModel::CountColumn).isValid());
    EXPECT_FALSE(accessible(0, TReadingsModel::ValueColumn).isValid());
    for (const int row : {1, 3}) {
        EXPECT_EQ(accessible(row, TReadingsModel::CountColumn).toString(), "kein Rohwert");
        EXPECT_EQ(accessible(row, TReadingsModel::ValueColumn).toString(), "Das Gerät gab keine Antwort.");
    }
    // A missing reading still has its time, so that cell needs no words of its own.
    EXPECT_FALSE(accessible(1, TReadingsModel::TimeColumn).isValid());
}

TEST_F(ReadingsModelTest, NamesItsColumnsAndCountsItsRowsFromOne)
{
    model_.SetMeasurement(&stored_, GermanNumbers);
    QStringList heads;
    for (int column = 0; column < model_.columnCount(); ++column)
        heads << model_.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(heads, (QStringList{"Zeit / s", "Rohwert", "Wert"}));
    EXPECT_EQ(model_.headerData(TReadingsModel::TimeColumn, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
              "Zeit in Sekunden");
    // Sections count from 0 and the heads from 1, so section 3 is the fourth and last row,
    // "Messpunkt 4".
    EXPECT_EQ(model_.headerData(0, Qt::Vertical).toInt(), 1);
    EXPECT_EQ(model_.headerData(3, Qt::Vertical).toInt(), 4);
    EXPECT_EQ(model_.headerData(3, Qt::Vertical, Qt::AccessibleTextRole).toString(), "Messpunkt 4");
    // Section 4 is one past the last of four rows: neither the head nor a cell may answer there.
    EXPECT_FALSE(model_.headerData(4, Qt::Vertical).isValid());
    EXPECT_FALSE(model_.data(model_.index(4, 0)).isValid());
}

// The model shows the caller's measurement itself, as the chart does.
TEST_F(ReadingsModelTest, FollowsTheMeasurementItShowsAndResetsOnEachOne)
{
    int resets = 0;
    // Connected before the first SetMeasurement(), so that its reset is counted as well.
    QObject::connect(&model_, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    TMeasurement shown = stored_;
    model_.SetMeasurement(&shown, GermanNumbers);
    // Changed behind the model's back, without a signal: the next data() call must read 30 from
    // the caller's object, not a 20 kept from before.
    shown.Samples[2].Count = 30;
    EXPECT_EQ(model_.rowCount(), 4);
    EXPECT_EQ(model_.data(model_.index(2, TReadingsModel::CountColumn)).toString(), "30");
    // A reading it is not told of yet is no row, not even in a copy.
    shown.Samples.push_back({500, 40});
    // The number of rows is the one last announced to views, four, although the measurement now
    // has five samples. Following the vector directly would change the rows without rowsInserted.
    EXPECT_EQ(model_.rowCount(), 4);
    // Row 4 is dropped like any row out of range, which leaves the line of heads alone. Without a
    // measurement, as below, not even the heads are copied.
    EXPECT_EQ(model_.RowsText(std::vector<int>{4}).toStdString(), "Zeit / s\tRohwert\tWert\r\n");
    // Begun anew and not set again yet: the rows have no cells to show.
    shown.Samples.clear();
    // The model still reports four rows, so this index is valid while the samples are gone; data()
    // has to check the samples as well as the index.
    EXPECT_FALSE(model_.data(model_.index(2, TReadingsModel::CountColumn)).isValid());
    model_.SetMeasurement(nullptr);
    EXPECT_EQ(model_.rowCount(), 0);
    EXPECT_EQ(model_.RowsText(std::vector<int>{0}), "");
    // One reset for each SetMeasurement(); the changes made directly to the samples raise none.
    EXPECT_EQ(resets, 2);
}

// Rows added later say, as any other, which readings have no value.
TEST_F(ReadingsModelTest, TellsOfTheRowsAddedWhichHaveNoValue)
{
    // The stop after three readings is set while there is only one, so it begins to matter only
    // when the fourth arrives.
    TMeasurement growing = Measured(TMeasurementKind::Stored, chTemperature, {{0, 128}}, 3);
    model_.SetMeasurement(&growing, GermanNumbers);
    int resets = 0;
    QObject::connect(&model_, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // The object the model already shows grows in place. What is new can therefore be told only
    // from the row count announced before, 1 against 4 now.
    growing.Samples.insert(growing.Samples.end(), {{125, -1}, {250, 20}, {375, 128}});
    model_.ExtendMeasurement(growing);
    EXPECT_EQ(resets, 0);
    TReadingsModel whole;
    // stored_ has the same samples and the same stop, so a table grown step by step must equal one
    // set in a single call.
    whole.SetMeasurement(&stored_, GermanNumbers);
    EXPECT_EQ(Cells(model_), Cells(whole));
    EXPECT_EQ(model_.data(model_.index(3, TReadingsModel::ValueColumn)).toString(), "ohne Antwort") << "after the stop";
}

// A recording that ends is held by its run from then on: the table follows
// the run, and the recorder may begin anew.
TEST_F(ReadingsModelTest, TakesTheRunThatNowHoldsTheRecordingAsTheSameRows)
{
    TMeasurement live = Measured(TMeasurementKind::Recorded, chLight, {{0, 100}, {20, 101}});
    model_.SetMeasurement(&live, GermanNumbers);
    std::vector<std::pair<int, int>> inserted;
    int resets = 0;
    QObject::connect(&model_, &QAbstractItemModel::rowsInserted,
                     [&inserted](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    QObject::connect(&model_, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // The copy is a different object with the same first two readings; that common beginning is
    // what lets the model change objects without a reset.
    TMeasurement run = live;
    run.Samples.push_back({40, 167});
    // This must come before live is cleared: from here on the model reads run, and row 0 still
    // showing "100" afterwards proves that it let go of live.
    model_.ExtendMeasurement(run);
    live.Samples.clear();
    // rowsInserted gives the first and last new row, both inclusive, so a single row at index 2 is
    // {2, 2}.
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(model_.data(model_.index(0, TReadingsModel::CountColumn)).toString(), "100");
    EXPECT_EQ(model_.RowsText(std::vector<int>{2}).toStdString(), "Zeit / s\tRohwert\tWert\r\n0,040\t167\t333 Lux\r\n");
}

// A recording that grows gets rows added at its end, so that a view keeps
// its selection; a measurement changed otherwise is shown anew.
TEST_F(ReadingsModelTest, AddsTheRowsAGrowingRecordingGainsAndShowsAnyOtherChangeAnew)
{
    TMeasurement recording = Measured(TMeasurementKind::Recorded, chLight, {{0, 100}, {20, 101}});
    model_.SetMeasurement(&recording, GermanNumbers);
    std::vector<std::pair<int, int>> inserted;
    int resets = 0;
    QObject::connect(&model_, &QAbstractItemModel::rowsInserted,
                     [&inserted](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    QObject::connect(&model_, &QAbstractItemModel::modelReset, [&resets] { ++resets; });

    recording.Samples.push_back({40, 102});
    recording.Samples.push_back({60, 103});
    model_.ExtendMeasurement(recording);
    // The same measurement again with no new readings must not signal anything.
    model_.ExtendMeasurement(recording);
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{2, 3}})) << "nothing new the second time";
    EXPECT_EQ(model_.rowCount(), 4);
    EXPECT_EQ(model_.data(model_.index(3, TReadingsModel::CountColumn)).toString(), "103");
    EXPECT_EQ(resets, 0);

    // The count and the channel each cost two resets, one for the change and one for its undoing.
    // The removed reading costs one, since putting it back only adds row 3: 2 + 1 + 2 = 5.
    for (const auto& change : std::vector<std::function<void(TMeasurement&)>>{
             [](TMeasurement& m) { m.Samples[1].Count = 99; },
             [](TMeasurement& m) { m.Samples.pop_back(); },
             [](TMeasurement& m) { m.Channel = chTemperature; }}) {
        // The change goes into a copy, so recording stays as it was and can be shown again to undo
        // it.
        TMeasurement changed = recording;
        change(changed);
        model_.ExtendMeasurement(changed);
        EXPECT_EQ(model_.rowCount(), static_cast<int>(changed.Samples.size()));
        // This also takes the model off changed, which ends with this pass of the loop.
        model_.ExtendMeasurement(recording);
    }
    // Each change shows anew, and so does its undoing, except the reading
    // taken back: given back, it is a row added again.
    EXPECT_EQ(resets, 5);
    EXPECT_EQ(model_.data(model_.index(1, TReadingsModel::CountColumn)).toString(), "101");
}

TEST_F(ReadingsModelTest, CopiesTheChosenRowsInOrderUnderTheColumnHeads)
{
    // Out of order, with a duplicate and with rows on both sides of the range: sorted, reduced to
    // one of each and stripped of 99 and -1, this leaves rows 0, 2 and 3.
    const std::vector<int> rows{3, 0, 0, 99, -1, 2};
    EXPECT_EQ(ReadingsText(stored_, rows, GermanNumbers),
              "Zeit / s\tRohwert\tWert\r\n"
              "0,000\t128\t25,0 °C\r\n"
              "0,250\t20\t-18,6 °C\r\n"
              "0,375\t\tohne Antwort\r\n");
    // A missing reading keeps its empty count cell, hence two tabs in a row, so that pasted
    // columns stay aligned.
    EXPECT_EQ(ReadingsText(stored_, std::vector<int>{1}, QLocale::c()),
              "Zeit / s\tRohwert\tWert\r\n0.125\t\tohne Antwort\r\n");
    // RowsText() takes no locale of its own; it writes numbers in the format given to
    // SetMeasurement().
    model_.SetMeasurement(&stored_, QLocale::c());
    EXPECT_EQ(model_.RowsText(std::vector<int>{2}), "Zeit / s\tRohwert\tWert\r\n0.250\t20\t-18.6 °C\r\n");
}

} // namespace
