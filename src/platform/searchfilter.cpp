/*
 * Implements the shared search helpers of the master-data screens: the search key taken over from
 * a field just left, the filter that combines a group with a search prefix, and the group
 * drop-down. The drop-down is built from a UNION query and refilled while keeping its choice.
 * kAllGroups is both the pseudo row's number in the query and the value selectedGroup falls back
 * to.
 */
#include "platform/searchfilter.h"

#include "platform/fehler.h"
#include "platform/textcut.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace zelvano {

std::optional<QString> searchKeyAfterLeaving(DataSet::State state, const QString& searchKey, const QString& leftText,
                                             int length) {
    if (state == DataSet::State::Insert)
        return cutToWidth(leftText, length);
    if (state == DataSet::State::Edit && searchKey.trimmed().isEmpty())
        return cutToWidth(leftText, length);
    return std::nullopt;
}

QString searchFilter(const QString& groupField, int group, const QString& searchField, const QString& text) {
    const QString t = text.trimmed();
    const QString like = t.isEmpty() ? QString() : likePrefix(searchField, t);
    if (group == kAllGroups)
        return like;
    const QString byGroup = u'(' + groupField + QStringLiteral(" = ") + QString::number(group) + u')';
    if (like.isEmpty())
        return byGroup;
    return byGroup + QStringLiteral(" and ") + u'(' + like + u')';
}

QString groupListSql(const QString& table, const QString& numberField, const QString& nameField,
                     const QString& allGroupsText) {
    // %3 appears twice and arg fills both FROM clauses. The pseudo row is selected once per group
    // row, and UNION merges those duplicates into a single entry.
    return QStringLiteral("select %1,%2 from %3 UNION select %4,%5 from %3 order by %1")
        .arg(numberField, nameField, table, QString::number(kAllGroups), sqlQuote(allGroupsText));
}

void fillGroupList(QComboBox* box, Connection& connection, const QString& sql) {
    QSqlQuery q = connection.query(sql);
    // The blocker keeps clear, addItem and setCurrentIndex from emitting index signals while the
    // list is rebuilt.
    const QSignalBlocker block(box);
    box->clear();
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0).toInt());
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

int selectedGroup(const QComboBox* box) {
    const QVariant d = box->currentIndex() >= 0 ? box->currentData() : QVariant();
    return d.isValid() ? d.toInt() : kAllGroups;
}

bool refillGroupList(QComboBox* box, Connection& connection, const QString& sql, QWidget* window) {
    const int before = selectedGroup(box);
    // This outer blocker also covers the restore below, so listeners see no change at all; the
    // return value informs the caller instead.
    const QSignalBlocker block(box);
    // After a failed read the list is emptied, so selectedGroup then yields kAllGroups.
    if (!abfangen(window, [&] { fillGroupList(box, connection, sql); }))
        box->clear();
    // findData gives -1 when the group is gone. The first entry chosen by fillGroupList then
    // stays, and the comparison reports the change.
    const int i = box->findData(before);
    if (i >= 0)
        box->setCurrentIndex(i);
    return before != selectedGroup(box);
}

} // namespace zelvano
