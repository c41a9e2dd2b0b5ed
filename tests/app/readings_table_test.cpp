// The table of readings as a widget: it follows the chart's cursor without
// answering it, tells the window the row a user chose, copies the selected
// rows, reads as a table to screen readers and fits where the chart stands.
#include "EventLoopTurn.h"
#include "InterfaceLanguage.h"
#include "Locales.h"
#include "ReadingsTable.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// Where the chart stands in the window: the table may take its place.
constexpr int ChartSide = 412;

// Five readings of which only row 1 has no reply. Nothing is cut off by a stop, so row 3 shows its
// 128 as a value.
TMeasurement StoredTemperature()
{
    return {.Kind = TMeasurementKind::Stored, .Channel = chTemperature, .DurationMs = 7500,
            .Samples = {{0, 128}, {125, -1}, {250, 20}, {375, 128}, {500, 130}},
            .StoppedAfter = std::nullopt, .Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42))};
}

// A whole day's recording at its most readings, the widest texts of its channel.
TMeasurement DayLong(TChannel channel, std::int32_t count)
{
    TMeasurement day{.Kind = TMeasurementKind::Recorded, .Channel = channel, .DurationMs = 86'400'000,
                     .Samples = {}, .StoppedAfter = std::nullopt,
                     .Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42))};
    // 1500 steps of 57,600 ms fill the 86,400,000 ms of the day exactly. The offset of 599 ms
    // stays within a step, so the last reading, at 86,342,999 ms, is still inside the day and
    // shows all its digits.
    for (std::uint32_t k = 0; k < 1500; ++k)
        day.Samples.push_back({k * 57'600u + 599u, count});
    return day;
}

class ReadingsTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        table_.resize(ChartSide, ChartSide);
        table_.ShowMeasurement(&measurement_);
        table_.show();
        BackInTheEventLoop();
        // Connected last, so that nothing signalled while the table is set up gets into chosen_.
        QObject::connect(&table_, &TReadingsTable::ReadingChosen,
                         [this](std::size_t reading) { chosen_.push_back(reading); });
    }

    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        // selectedRows() names only rows selected across all columns, and in the order of the
        // selection's ranges; hence the sorting before tests compare.
        for (const QModelIndex& index : table_.selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::ranges::sort(rows);
        return rows;
    }

    // The click goes to the viewport, which receives an item view's mouse events and in whose
    // coordinates visualRect() answers. The row must be scrolled into view, as it is with five
    // rows.
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(table_.viewport(), Qt::LeftButton, modifiers,
                          table_.visualRect(table_.model()->index(row, 1)).center());
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&table_, key, modifiers); }

    // Declared before table_, so that it is still there when the table, which was given its
    // address, is destroyed.
    TMeasurement measurement_ = StoredTemperature();
    TReadingsTable table_;
    // What the table told by ReadingChosen, in order. Tests compare the whole list, so a signal
    // too many fails them as well as one missing.
    std::vector<std::size_t> chosen_;
};

TEST_F(ReadingsTableTest, FollowsTheChartsCursorWithoutAnsweringIt)
{
    const TMeasurement day = DayLong(chLight, 168);
    table_.ShowMeasurement(&day);
    table_.ShowReading(1200);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1200});
    EXPECT_EQ(table_.currentIndex().row(), 1200);
    // A selection alone would not show row 1200 of 1500 to the user; the table must scroll as
    // well.
    EXPECT_TRUE(table_.viewport()->rect().contains(table_.visualRect(table_.currentIndex()).center()))
        << "scrolled to it";
    table_.ShowReading(3);
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});
    table_.ShowReading(std::nullopt);
    EXPECT_TRUE(SelectedRows().empty());
    // The rows end at 1499, so this is the first index beyond them; it clears the selection just
    // as no reading does.
    table_.ShowReading(1500);
    EXPECT_TRUE(SelectedRows().empty()) << "beyond the rows";
    // Back to the fixture's measurement before day, a local of this test, is gone.
    table_.ShowMeasurement(&measurement_);
    EXPECT_EQ(table_.model()->rowCount(), 5);
    // None of the moves above came from the user, so none may be reported; in the window an answer
    // would send the cursor round in a circle.
    EXPECT_TRUE(chosen_.empty());
}

TEST_F(ReadingsTableTest, TellsTheReadingAUserChoseByClickOrKey)
{
    Click(2);
    EXPECT_EQ(chosen_, std::vector<std::size_t>{2});
    Press(Qt::Key_Down);
    // In a plain QTableView, End and Home without Ctrl move to the last and first column of the
    // same row. Here they must reach the last and first reading.
    Press(Qt::Key_End);
    EXPECT_EQ(chosen_, (std::vector<std::size_t>{2, 3, 4}));
    EXPECT_EQ(SelectedRows(), std::vector<int>{4});
    // Followed to a reading, the keys go on from there.
    table_.ShowReading(1);
    // Up leads from row 1 to row 0, so ShowReading() must have moved the current index and not
    // just the selection. It added no entry of its own to the list.
    Press(Qt::Key_Up);
    EXPECT_EQ(chosen_, (std::vector<std::size_t>{2, 3, 4, 0}));
    Press(Qt::Key_End);
    Press(Qt::Key_Home);
    EXPECT_EQ(chosen_, (std::vector<std::size_t>{2, 3, 4, 0, 4, 0}));
}

// As in the window, each row chosen puts the chart's cursor on it, which the
// table follows: the rows the user selected stay, and the cursor moved to
// another row selects that row alone.
TEST_F(ReadingsTableTest, KeepsTheUsersSelectionWhileTheCursorFollowsTheCurrentRow)
{
    // Closes the loop as the window does: each row chosen comes straight back as ShowReading()
    // while the click is still being handled.
    QObject::connect(&table_, &TReadingsTable::ReadingChosen, &table_,
                     [this](std::size_t reading) { table_.ShowReading(reading); });
    Click(4);
    // Shift extends from the row clicked before, 4, up to 2 and so selects 2 to 4; the Ctrl click
    // then adds row 0 alone. The current row is each time the one clicked, which gives 4, 2, 0.
    Click(2, Qt::ShiftModifier);
    Click(0, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(chosen_, (std::vector<std::size_t>{4, 2, 0}));
    table_.ShowReading(0); // the cursor drawn anew
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2, 3, 4}));
    // Row 3 is already selected but not current, so this counts as a move of the cursor and the
    // other rows are let go.
    table_.ShowReading(3);
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(table_.currentIndex().row(), 3);
}

TEST_F(ReadingsTableTest, CopiesTheSelectedRowsAsText)
{
    // A known text, so that a copy with nothing selected shows up if it empties or overwrites the
    // clipboard.
    QGuiApplication::clipboard()->setText("before");
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "nothing selected";

    Click(3);
    const QModelIndex first = table_.model()->index(1, 0);
    // Adds row 1 after row 3 without moving the current index. The text must still list 1 before
    // 3, in the order of the table and not of selecting.
    table_.selectionModel()->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Zeit / s\tRohwert\tWert\r\n" + Localized("0.125") + "\t\tohne Antwort\r\n" + Localized("0.375") +
                  "\t128\t" + Localized("25.0") + " °C\r\n");
}

TEST_F(ReadingsTableTest, IsATableToScreenReaders)
{
    // Qt keeps and owns this interface, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&table_);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = accessible->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 5);
    EXPECT_EQ(cells->columnCount(), 3);
    // The name a screen reader speaks, which for a missing reading is the model's accessible text
    // instead of the bare cell.
    const auto text = [cells](int row, int column) {
        QAccessibleInterface* cell = cells->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QString("(no cell)");
    };
    EXPECT_EQ(text(0, 0), Localized("0.000"));
    EXPECT_EQ(text(0, 1), "128");
    EXPECT_EQ(text(0, 2), Localized("25.0") + " °C");
    EXPECT_EQ(text(1, 1), "kein Rohwert");
    EXPECT_EQ(text(1, 2), "Das Gerät gab keine Antwort.");
    EXPECT_EQ(cells->columnDescription(1), "Rohwert");
    QStringList heads;
    // Heads and cells are all children of the table, so the heads are picked out by role; a child
    // may be null.
    for (int k = 0; k < accessible->childCount(); ++k) {
        QAccessibleInterface* child = accessible->child(k);
        if (child && (child->role() == QAccessible::ColumnHeader || child->role() == QAccessible::RowHeader))
            heads << child->text(QAccessible::Name);
    }
    EXPECT_TRUE(heads.contains("Zeit in Sekunden")) << heads.join(", ").toStdString();
    EXPECT_TRUE(heads.contains("Rohwert")) << heads.join(", ").toStdString();
    EXPECT_TRUE(heads.contains("Messpunkt 5")) << heads.join(", ").toStdString();

    // The interface obtained earlier must follow the change: no rows are left, but the columns
    // stay.
    table_.ShowMeasurement(nullptr);
    EXPECT_EQ(cells->rowCount(), 0);
    EXPECT_EQ(cells->columnCount(), 3);
}

struct WidthCase {
    const char* name;
    TInterfaceLanguage language;
    TChannel channel;
    std::int32_t count;
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }

class ReadingsTableWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(ReadingsTableWidth, FitsWhereTheChartStandsWithEveryColumnWhole)
{
    const WidthCase& c = GetParam();
    // Made before the table and, as locals end in reverse order, gone only after it, so the heads
    // and cells are in this language throughout.
    const TInterfaceTranslation language(c.language);
    const TMeasurement day = DayLong(c.channel, c.count);
    TReadingsTable table;
    table.resize(ChartSide, ChartSide);
    table.ShowMeasurement(&day);
    table.show();
    // Scrolls to the end, because a table view's size hints go by the rows in view: there the
    // times have five digits before the decimal point and the row numbers four.
    table.ShowReading(day.Samples.size() - 1);
    BackInTheEventLoop();
    EXPECT_FALSE(table.horizontalScrollBar()->isVisible());
    const QHeaderView& heads = *table.horizontalHeader();
    // sizeHintForColumn() is public in QAbstractItemView but protected in QTableView, so it is
    // called through the base class.
    const QAbstractItemView& view = table;
    int columns = 0;
    for (int column = 0; column < heads.count(); ++column) {
        // A section must hold both its widest visible cell and, on the next line, its own head;
        // together the sections may not exceed the viewport.
        EXPECT_GE(heads.sectionSize(column), view.sizeHintForColumn(column)) << column;
        EXPECT_GE(heads.sectionSize(column), heads.sectionSizeHint(column)) << column;
        columns += heads.sectionSize(column);
    }
    EXPECT_LE(columns, table.viewport()->width());
    EXPECT_GE(table.verticalHeader()->width(), table.verticalHeader()->sizeHint().width()) << "row numbers whole";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReadingsTableWidth,
    testing::Values(WidthCase{"GermanLight", TInterfaceLanguage::German, chLight, 255},
                    WidthCase{"GermanResistance", TInterfaceLanguage::German, chResistance, 254},
                    WidthCase{"GermanNoise", TInterfaceLanguage::German, chNoise, 255},
                    WidthCase{"EnglishLight", TInterfaceLanguage::English, chLight, 255},
                    WidthCase{"EnglishResistance", TInterfaceLanguage::English, chResistance, 254},
                    WidthCase{"EnglishVoltage", TInterfaceLanguage::English, chVoltage, 255}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
