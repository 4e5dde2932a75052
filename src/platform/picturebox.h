#pragma once
// A picture area of a fixed maximum size (the article picture is 260 by 160
// pixels). The picture is loaded from its file each time it is shown, by the
// program's loader (BildLaden: full path or bare name in "BilderArchiv",
// shrunk to fit keeping its aspect ratio); anything that cannot be loaded
// leaves the area empty.

#include <QWidget>
#include <functional>

class QLabel;

namespace zelvano {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<void(const QString& path, QLabel* box, int maxWidth, int maxHeight)>;

    PictureBox(int maxWidth, int maxHeight, QWidget* parent = nullptr);

    void setLoader(Loader loader) { m_loader = std::move(loader); }
    // Shows the picture of a path again (also when the path did not change).
    void showPicture(const QString& path);
    void clear();

    QLabel* box() const { return m_box; }
    QString path() const { return m_path; }
    bool hasPicture() const;
    // The size the picture is shown at; empty without a picture.
    QSize shownSize() const;
    int maxWidth() const { return m_maxWidth; }
    int maxHeight() const { return m_maxHeight; }

private:
    QLabel* m_box;
    Loader m_loader;
    QString m_path;
    int m_maxWidth;
    int m_maxHeight;
};

} // namespace zelvano
