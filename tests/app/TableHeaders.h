#pragma once

// What a screen reader hears as the headers of a table's first cell, through Qt's accessibility
// interfaces, as the tests of the program's tables check it.

#include <QAccessible>
#include <QString>
#include <optional>

namespace quendral::test {

struct CellHeaders {
    qsizetype rows = 0;    // row headers the cell has
    qsizetype columns = 0; // column headers it has
    QString row;           // the first row header's name
    QString column;        // the first column header's name
};

// Empty when the widget is no table to assistive technology, or its first cell is no cell.
inline std::optional<CellHeaders> FirstCellHeaders(QObject* table) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(table);
    if (!access || !access->tableInterface())
        return std::nullopt;
    QAccessibleInterface* cell = access->tableInterface()->cellAt(0, 0);
    if (!cell || !cell->tableCellInterface())
        return std::nullopt;
    const QList<QAccessibleInterface*> rowHeads = cell->tableCellInterface()->rowHeaderCells();
    const QList<QAccessibleInterface*> columnHeads =
        cell->tableCellInterface()->columnHeaderCells();
    CellHeaders heads{rowHeads.size(), columnHeads.size(), {}, {}};
    if (!rowHeads.isEmpty())
        heads.row = rowHeads.first()->text(QAccessible::Name);
    if (!columnHeads.isEmpty())
        heads.column = columnHeads.first()->text(QAccessible::Name);
    // Qt makes the header cells afresh for each call and leaves them to the caller.
    for (QAccessibleInterface* head : rowHeads + columnHeads)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(head));
    return heads;
}

} // namespace quendral::test
