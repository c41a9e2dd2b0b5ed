#include "ReadingsTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <vector>

TReadingsTable::TReadingsTable(QWidget* parent)
    : QTableView(parent)
{
    setModel(&model_);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setWordWrap(false);
    setAlternatingRowColors(true);
    // Tab leaves the table, as it leaves every other control.
    setTabKeyNavigation(false);
    // Each column as wide as its widest text, the values taking what is left:
    // narrow enough to stand where the chart stands.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    // Rows a line of text high, so that the height of a chart shows some twenty
    // readings; the row numbers line up as numbers do.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height());
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TReadingsTable::CurrentRowChanged);
}

void TReadingsTable::ShowMeasurement(const TMeasurement* measurement)
{
    const QScopedValueRollback following(following_, true);
    model_.SetMeasurement(measurement);
}

void TReadingsTable::ShowMoreReadings(const TMeasurement& measurement)
{
    const QScopedValueRollback following(following_, true);
    model_.ExtendMeasurement(measurement);
}

void TReadingsTable::ShowReading(std::optional<std::size_t> reading)
{
    const QScopedValueRollback following(following_, true);
    if (!reading || *reading >= static_cast<std::size_t>(model_.rowCount())) {
        selectionModel()->clear();
        return;
    }
    // The cursor on the current row is the table's own choice come back, or
    // the cursor drawn anew: the rows the user selected stay as they are.
    if (currentIndex().isValid() && static_cast<std::size_t>(currentIndex().row()) == *reading)
        return;
    const QModelIndex index = model_.index(static_cast<int>(*reading), 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void TReadingsTable::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Copy)) {
        QTableView::keyPressEvent(event);
        return;
    }
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (!rows.empty())
        QGuiApplication::clipboard()->setText(model_.RowsText(rows));
    event->accept();
}

QModelIndex TReadingsTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

void TReadingsTable::CurrentRowChanged(const QModelIndex& current)
{
    if (!following_ && current.isValid())
        emit ReadingChosen(static_cast<std::size_t>(current.row()));
}
