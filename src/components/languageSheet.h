#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The language sheet: six rows; a tap stores the code under "language" and
// switches the program's language, and the sheet stays open.
class LanguageSheet : public QWidget
{
    Q_OBJECT
public:
    explicit LanguageSheet(QWidget* parent = nullptr);

private:
    void fill();
    QVBoxLayout* m_rows;
};

// Opens the sheet over the current screen; completes when it is closed.
QCoro::Task<void> languageModal();
