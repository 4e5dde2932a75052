/*
 * Wraps a fixed-size QLabel that a pluggable loader fills. showPicture always clears first, so a
 * missing loader or a failed load leaves the area empty. After a load, the label is pinned at the
 * top left to the size the picture is actually shown at.
 */
#include "platform/picturebox.h"

#include <QLabel>

namespace zelvano {

PictureBox::PictureBox(int maxWidth, int maxHeight, QWidget* parent)
    : QWidget(parent), m_maxWidth(maxWidth), m_maxHeight(maxHeight) {
    setFixedSize(maxWidth, maxHeight);
    m_box = new QLabel(this);
    m_box->setObjectName(QStringLiteral("box"));
    m_box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_box->setGeometry(0, 0, maxWidth, maxHeight);
}

void PictureBox::clear() {
    m_path.clear();
    m_box->clear();
    m_box->setScaledContents(false);
    // Undoes the fixed size set by an earlier showPicture, so the loader can size the label anew.
    m_box->setMinimumSize(0, 0);
    m_box->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_box->setGeometry(0, 0, m_maxWidth, m_maxHeight);
}

void PictureBox::showPicture(const QString& path) {
    clear();
    m_path = path;
    if (!m_loader)
        return;
    m_loader(path, m_box, m_maxWidth, m_maxHeight);
    if (!hasPicture())
        return;
    // An unshrunk picture keeps its own size; a shrunk one has its size set.
    const QSize s = m_box->hasScaledContents() ? m_box->size() : m_box->pixmap().size();
    m_box->setFixedSize(s);
    m_box->move(0, 0);
}

bool PictureBox::hasPicture() const { return !m_box->pixmap().isNull(); }

QSize PictureBox::shownSize() const { return hasPicture() ? m_box->size() : QSize(); }

} // namespace zelvano
