/*
 * Shows a DataSet in a table view through a DataSetModel and adds a row of per-column filter edits
 * above it and a row of sum labels below it. The two bars are placed over the header sections. The
 * view's current row and the DataSet's current row follow each other, and m_syncing stops the
 * echo. Header clicks, filter edits and row moves first save any pending edit through
 * savePendingEdit and then act on the DataSet. Filters become LIKE prefix conditions joined with
 * the screen filter, and the sums come from a query that wraps the DataSet's SQL.
 */
#include "platform/datagrid.h"

#include "platform/markerdelegate.h"
#include "platform/seams.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace zelvano {

// The value is shown by formatBetragWert and aligned right.
DataSetModel::Column amountColumn(const QString& field, const QString& title) {
    DataSetModel::Column c;
    c.field = field;
    c.title = title;
    c.format = formatBetragWert;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("filterRow"));
    m_filterBar->hide();
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("view"));
    // The view starts read-only; setEditable turns editing on.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAlternatingRowColors(true);
    // The view's own sorting stays off; a header click goes to sortByTitleClick, which sorts the
    // DataSet.
    m_view->setSortingEnabled(false);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("footerRow"));
    m_footer->hide();
    layout->addWidget(m_filterBar);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);

    QHeaderView* header = m_view->horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::sortByTitleClick);
    // Any change to section sizes, order, geometry or horizontal scroll moves the bars so they
    // stay over their columns.
    connect(header, &QHeaderView::sectionResized, this, [this] { layoutBars(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { layoutBars(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { layoutBars(); });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutBars(); });
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu* menu = createContextMenu(pos);
        // The menu is created per request and deletes itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_view->viewport()->mapToGlobal(pos));
    });
    m_view->installEventFilter(this);
}

DataGrid::~DataGrid() {
    // The view's parts still signal while the widget base is torn down.
    for (const auto& c : m_dsConnections)
        disconnect(c);
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    m_view->removeEventFilter(this);
}

// Old DataSet connections are dropped and the old model is detached from the view before it is
// deleted, so the view never holds a deleted model. A null data set leaves the grid empty.
void DataGrid::setDataSet(DataSet* dataSet) {
    for (const auto& c : m_dsConnections)
        disconnect(c);
    m_dsConnections.clear();
    if (m_model) {
        m_view->setModel(nullptr);
        delete m_model;
        m_model = nullptr;
    }
    m_ds = dataSet;
    if (!m_ds)
        return;
    m_model = new DataSetModel(m_ds, this);
    m_model->setEditable(m_editable);
    connect(m_model, &DataSetModel::editFailed, this, &DataGrid::editFailed);
    m_view->setModel(m_model);
    // This connection and the model connections are not stored, because they go away with the
    // model and its selection model.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { viewRowChanged(current); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { rebuildBars(); });
    // Only connections to the DataSet are kept, so the next setDataSet and the destructor can cut
    // them.
    m_dsConnections << connect(m_ds, &DataSet::currentChanged, this, [this] { selectCurrentRow(); });
    m_dsConnections << connect(m_ds, &DataSet::opened, this, [this] {
        syncSortFromDataSet();
        updateFooter();
    });
    m_dsConnections << connect(m_ds, &DataSet::closed, this, [this] { updateFooter(); });
    m_dsConnections << connect(m_ds, &DataSet::rowRemoved, this, [this] { updateFooter(); });
    m_dsConnections << connect(m_ds, &DataSet::stateChanged, this, [this](DataSet::State s) {
        if (s == DataSet::State::Browse)
            updateFooter();
    });
    rebuildBars();
    syncSortFromDataSet();
    selectCurrentRow();
}

void DataGrid::setEditable(bool editable) {
    m_editable = editable;
    if (m_model)
        m_model->setEditable(editable);
    // Editing begins on a double-click, the edit key or any typed key.
    m_view->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setColumns(const QList<DataSetModel::Column>& columns) {
    if (!m_model)
        return;
    m_model->setColumns(columns);
    rebuildBars();
    syncSortFromDataSet();
}

void DataGrid::setMarkerColumn(const QString& field) { setMarkerColumn(field, MarkerArt::Allgemein); }

// Looks for the field among the explicit columns, where the last match wins, then falls back to
// the model's own field lookup. The width of 24 is recorded in m_widths, so rebuildBars applies it
// again.
void DataGrid::setMarkerColumn(const QString& field, MarkerArt art) {
    if (!m_model)
        return;
    int col = -1;
    const auto cols = m_model->columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            col = i;
    if (col < 0)
        col = m_model->columnOfField(field);
    if (col >= 0) {
        m_view->setItemDelegateForColumn(col, new MarkerDelegate(m_view, art));
        while (m_widths.size() <= col)
            m_widths << 0;
        m_widths[col] = 24;
        m_view->setColumnWidth(col, 24);
    }
}

// A zero entry in m_widths means "not set". Entries of zero or less leave the earlier width, so
// {80, 0, 120} sets only columns 0 and 2.
void DataGrid::setColumnWidths(const QList<int>& widths) {
    for (int i = 0; i < widths.size(); ++i) {
        while (m_widths.size() <= i)
            m_widths << 0;
        if (widths.at(i) > 0)
            m_widths[i] = widths.at(i);
    }
    rebuildBars();
}

// ---------------------------------------------------------------- rows

void DataGrid::viewRowChanged(const QModelIndex& current) {
    // m_syncing is true while selectCurrentRow moves the view itself; ignoring those changes keeps
    // the DataSet from being moved back.
    if (m_syncing || !m_ds || !m_ds->isOpen() || !current.isValid())
        return;
    if (current.row() == m_ds->currentIndex())
        return;
    // When the pending edit cannot be saved, the view jumps back to the DataSet's row.
    if (!savePendingEdit(m_ds, m_saveHook, this)) {
        selectCurrentRow();
        return;
    }
    try {
        m_ds->moveTo(current.row());
    } catch (const DbError& e) {
        seam::message(e.message(), this);
    }
    // Called after success or failure, so the selection always shows the row the DataSet actually
    // stands on.
    selectCurrentRow();
}

void DataGrid::selectCurrentRow() {
    if (!m_model || !m_ds)
        return;
    m_syncing = true;
    const int row = m_ds->isOpen() ? m_ds->currentIndex() : -1;
    QItemSelectionModel* sel = m_view->selectionModel();
    if (row >= 0 && row < m_model->rowCount()) {
        // Keeps the current column, limited to the model's columns: a current column of 5 with 3
        // columns gives column 2.
        const int col = qMax(0, m_view->currentIndex().column());
        const QModelIndex idx = m_model->index(row, qMin(col, qMax(0, m_model->columnCount() - 1)));
        sel->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(idx);
    } else {
        sel->clearSelection();
        sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    m_syncing = false;
}

// ---------------------------------------------------------------- sorting

void DataGrid::sortByTitleClick(int column) {
    QHeaderView* header = m_view->horizontalHeader();
    // Shows the grid's own sort state again, whatever the header set on its own during the click.
    auto restoreIndicator = [&] {
        header->setSortIndicatorShown(m_sortColumn >= 0);
        if (m_sortColumn >= 0)
            header->setSortIndicator(m_sortColumn, m_sortOrder);
    };
    if (!m_model || !m_ds || column < 0 || column >= m_model->columnCount()) {
        restoreIndicator();
        return;
    }
    if (!savePendingEdit(m_ds, m_saveHook, this)) {
        restoreIndicator();
        return;
    }
    // Clicking the column already sorted ascending sorts it descending; any other click sorts
    // ascending.
    const Qt::SortOrder order =
        (column == m_sortColumn && m_sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    try {
        m_model->sort(column, order);
        // The state changes only when the sort succeeded; on an error the previous indicator comes
        // back.
        m_sortColumn = column;
        m_sortOrder = order;
    } catch (const DbError& e) {
        seam::message(e.message(), this);
    }
    restoreIndicator();
}

void DataGrid::syncSortFromDataSet() {
    if (!m_model || !m_ds)
        return;
    // Only the first term of the sort counts: "Name desc, Nr" gives the field "Name" and
    // descending order.
    const QString first = m_ds->sort().split(u',', Qt::SkipEmptyParts).value(0).trimmed();
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    if (!first.isEmpty()) {
        const QStringList words = first.split(u' ', Qt::SkipEmptyParts);
        const QString field = words.value(0);
        const auto cols = m_model->columns();
        for (int i = 0; i < cols.size() && m_sortColumn < 0; ++i)
            if (cols.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
                m_sortColumn = i;
        // The model's field lookup is used only while the DataSet is open.
        if (m_sortColumn < 0 && m_ds->isOpen())
            m_sortColumn = m_model->columnOfField(field);
        if (words.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            m_sortOrder = Qt::DescendingOrder;
    }
    QHeaderView* header = m_view->horizontalHeader();
    header->setSortIndicatorShown(m_sortColumn >= 0);
    if (m_sortColumn >= 0)
        header->setSortIndicator(m_sortColumn, m_sortOrder);
}

// ---------------------------------------------------------------- filters

QString DataGrid::columnFilter() const {
    QStringList parts;
    if (!m_model)
        return {};
    const auto cols = m_model->columns();
    // Each edit with text adds a condition for its column. An edit whose column has no field name
    // is skipped.
    for (int i = 0; i < m_filterEdits.size(); ++i) {
        const QString text = m_filterEdits.at(i)->text().trimmed();
        if (text.isEmpty())
            continue;
        QString field = i < cols.size() ? cols.at(i).field : QString();
        if (field.isEmpty() && m_ds) {
            const int f = m_model->fieldOfColumn(i);
            field = f >= 0 ? m_ds->fieldNames().value(f) : QString();
        }
        if (field.isEmpty())
            continue;
        // Every column compares as text, so numbers filter by the beginning
        // of their text as well; dates by the beginning of the text shown.
        const bool date = m_ds && m_ds->isOpen() && m_ds->isDateField(m_ds->fieldIndex(field));
        // For example, "12" in column Nr gives "(cast(Nr as varchar(255)) like '12%')", so 12, 120
        // and 1234 all pass.
        const QString shown = date ? shownDateSql(m_ds->connection().engine(), field)
                                   : QStringLiteral("cast(%1 as varchar(255))").arg(field);
        parts << u'(' + likePrefix(shown, text) + u')';
    }
    return parts.join(QStringLiteral(" and "));
}

QString DataGrid::combinedFilter() const {
    const QString grid = columnFilter();
    if (grid.isEmpty())
        return m_screenFilter;
    if (m_screenFilter.isEmpty())
        return grid;
    // The screen filter is put in parentheses, so an "or" inside it cannot bind to the column
    // conditions.
    return u'(' + m_screenFilter + QStringLiteral(") and ") + grid;
}

bool DataGrid::applyFilter(const QString& screenFilter) {
    // Stored even without a DataSet, so a later call can combine it with the column filters.
    m_screenFilter = screenFilter.trimmed();
    if (!m_ds)
        return true;
    const QString f = combinedFilter();
    // When the open DataSet already has this filter, nothing is reloaded and nothing needs saving.
    if (m_ds->isOpen() && m_ds->filter() == f)
        return true;
    if (!savePendingEdit(m_ds, m_saveHook, this))
        return false;
    try {
        m_ds->setFilter(f);
        return true;
    } catch (const DbError&) {
        // A condition the engine refuses: show every row instead.
        try {
            m_ds->setFilter(QString());
            if (!m_ds->isOpen())
                m_ds->open();
        } catch (const DbError&) {
        }
        // False tells the caller that the filter was not applied: either the edit could not be
        // saved, or the engine refused the condition.
        return false;
    }
}

// Every keystroke in any filter edit re-applies the whole combined filter.
void DataGrid::columnFilterEdited() { applyFilter(m_screenFilter); }

void DataGrid::setFilterRowVisible(bool visible) {
    m_filterBar->setVisible(visible);
    layoutBars();
}

bool DataGrid::isFilterRowVisible() const { return !m_filterBar->isHidden(); }

QLineEdit* DataGrid::filterEdit(int column) const { return m_filterEdits.value(column); }

void DataGrid::clearColumnFilters(bool apply) {
    bool any = false;
    for (QLineEdit* e : m_filterEdits) {
        any = any || !e->text().isEmpty();
        e->clear();
    }
    // Reloads only when some edit held text and apply is true.
    if (any && apply)
        applyFilter(m_screenFilter);
}

// ---------------------------------------------------------------- footer

void DataGrid::setSumFields(const QStringList& fields) {
    m_sumFields = fields;
    // The footer is shown only while there are fields to sum.
    m_footer->setVisible(!fields.isEmpty());
    rebuildBars();
    updateFooter();
}

QString DataGrid::footerText(int column) const { return m_footerTexts.value(column); }

void DataGrid::updateFooter() {
    m_footerTexts.clear();
    if (m_sumFields.isEmpty() || !m_ds || !m_model) {
        layoutBars();
        return;
    }
    if (m_ds->isOpen()) {
        QStringList sums;
        for (const QString& f : m_sumFields)
            sums << QStringLiteral("sum(%1)").arg(f);
        // Wraps the DataSet's statement as the subquery "zs" and puts the filter outside it, with
        // the DataSet's parameters. ["Betrag"] gives "select sum(Betrag) from (<sql>) zs where
        // <filter>".
        QString sql = QStringLiteral("select ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" from (") +
                      m_ds->sql() + QStringLiteral(") zs");
        if (!m_ds->filter().isEmpty())
            sql += QStringLiteral(" where ") + m_ds->filter();
        try {
            QSqlQuery q = m_ds->connection().query(sql, m_ds->params());
            const bool row = q.next();
            for (int i = 0; i < m_sumFields.size(); ++i) {
                // Finds the column as setMarkerColumn does, but here the first matching explicit
                // column wins.
                const int col = [&] {
                    const auto cols = m_model->columns();
                    for (int c = 0; c < cols.size(); ++c)
                        if (cols.at(c).field.compare(m_sumFields.at(i), Qt::CaseInsensitive) == 0)
                            return c;
                    return m_model->columnOfField(m_sumFields.at(i));
                }();
                if (col >= 0)
                    m_footerTexts.insert(col, formatBetrag(row ? q.value(i).toDouble() : 0.0));
            }
        } catch (const DbError&) {
            // No sums rather than a box on every move.
        }
    }
    // Labels without a sum get empty text, so old sums disappear.
    for (int c = 0; c < m_footerLabels.size(); ++c)
        m_footerLabels.at(c)->setText(m_footerTexts.value(c));
}

// ---------------------------------------------------------------- bars

void DataGrid::rebuildBars() {
    // Keeps exactly one filter edit and one sum label per model column. Surplus widgets are
    // deleted from the end, so existing edits keep their text.
    const int n = m_model ? m_model->columnCount() : 0;
    while (m_filterEdits.size() > n)
        delete m_filterEdits.takeLast();
    while (m_filterEdits.size() < n) {
        auto* e = new QLineEdit(m_filterBar);
        e->setObjectName(QStringLiteral("filter_%1").arg(m_filterEdits.size()));
        e->setPlaceholderText(QStringLiteral("Filter"));
        connect(e, &QLineEdit::textEdited, this, &DataGrid::columnFilterEdited);
        m_filterEdits << e;
    }
    while (m_footerLabels.size() > n)
        delete m_footerLabels.takeLast();
    while (m_footerLabels.size() < n) {
        auto* l = new QLabel(m_footer);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setObjectName(QStringLiteral("sum_%1").arg(m_footerLabels.size()));
        m_footerLabels << l;
    }
    for (int c = 0; c < m_widths.size() && c < n; ++c)
        if (m_widths.at(c) > 0)
            m_view->setColumnWidth(c, m_widths.at(c));
    // Both bars take the height of a default line edit, so the bar above and the bar below have
    // the same height.
    const int h = QLineEdit().sizeHint().height();
    m_filterBar->setFixedHeight(h);
    m_footer->setFixedHeight(h);
    for (int c = 0; c < m_footerLabels.size(); ++c)
        m_footerLabels.at(c)->setText(m_footerTexts.value(c));
    layoutBars();
}

int DataGrid::barX(int column) const {
    // sectionViewportPosition already includes the horizontal scroll. The frame and a visible
    // vertical header are added because the bars sit in the grid, not in the viewport.
    int x = m_view->frameWidth() + m_view->horizontalHeader()->sectionViewportPosition(column);
    if (!m_view->verticalHeader()->isHidden())
        x += m_view->verticalHeader()->width();
    return x;
}

void DataGrid::layoutBars() {
    const QHeaderView* header = m_view->horizontalHeader();
    const int h = m_filterBar->height();
    for (int c = 0; c < m_filterEdits.size(); ++c) {
        QLineEdit* e = m_filterEdits.at(c);
        // Hidden or zero-width columns hide their filter edit as well, so no edit sits over the
        // wrong column.
        const bool shown = !header->isSectionHidden(c) && header->sectionSize(c) > 0;
        e->setVisible(shown);
        if (shown)
            e->setGeometry(barX(c), 0, header->sectionSize(c), h);
    }
    for (int c = 0; c < m_footerLabels.size(); ++c) {
        QLabel* l = m_footerLabels.at(c);
        const bool shown = !header->isSectionHidden(c) && header->sectionSize(c) > 0;
        l->setVisible(shown);
        if (shown)
            l->setGeometry(barX(c), 0, qMax(0, header->sectionSize(c) - 4), m_footer->height());
    }
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    // The view's resize and first show change where the sections are, so the bars are placed
    // again.
    if (watched == m_view && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        layoutBars();
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- context menu

QMenu* DataGrid::createContextMenu(const QPoint& viewportPos) {
    const QModelIndex at = m_view->indexAt(viewportPos);
    // A right-click on another row makes it current, which moves the DataSet through
    // viewRowChanged. On the same row only the current cell changes, without touching the
    // selection.
    if (at.isValid() && at.row() != m_view->currentIndex().row())
        m_view->setCurrentIndex(at);
    else if (at.isValid())
        m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    auto* menu = new QMenu(this);
    const bool hasCell = m_view->currentIndex().isValid();
    QAction* cell = menu->addAction(QStringLiteral("Zelle kopieren"), this, &DataGrid::copyCell);
    cell->setObjectName(QStringLiteral("act_zelleKopieren"));
    cell->setEnabled(hasCell);
    QAction* row = menu->addAction(QStringLiteral("Zeile kopieren"), this, &DataGrid::copyRow);
    row->setObjectName(QStringLiteral("act_zeileKopieren"));
    row->setEnabled(hasCell);
    menu->addSeparator();
    QAction* bar = menu->addAction(QStringLiteral("Filterzeile anzeigen"));
    bar->setObjectName(QStringLiteral("act_filterzeile"));
    bar->setCheckable(true);
    bar->setChecked(isFilterRowVisible());
    connect(bar, &QAction::toggled, this, &DataGrid::setFilterRowVisible);
    QAction* clear = menu->addAction(QStringLiteral("Spaltenfilter löschen"), this, [this] { clearColumnFilters(); });
    clear->setObjectName(QStringLiteral("act_filterLoeschen"));
    // Offered only while some filter edit holds text.
    clear->setEnabled(!columnFilter().isEmpty());
    return menu;
}

void DataGrid::copyCell() {
    const QModelIndex idx = m_view->currentIndex();
    // Copies the displayed text, so amounts arrive formatted as they are shown.
    if (idx.isValid())
        QApplication::clipboard()->setText(idx.data(Qt::DisplayRole).toString());
}

void DataGrid::copyRow() {
    const QModelIndex idx = m_view->currentIndex();
    if (!idx.isValid() || !m_model)
        return;
    QStringList cells;
    for (int c = 0; c < m_model->columnCount(); ++c)
        cells << m_model->index(idx.row(), c).data(Qt::DisplayRole).toString();
    // Copies every model column of the current row as its displayed text, separated by tabs.
    QApplication::clipboard()->setText(cells.join(u'\t'));
}

} // namespace zelvano
