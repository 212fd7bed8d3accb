#include "key_chooser.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "key_names.h"

KeyChooser::KeyChooser(QWidget* parent) : QWidget(parent) {
    auto* rows = new QVBoxLayout(this);
    rows->setSpacing(2);
    rows->setContentsMargins(0, 0, 0, 0);
    std::map<int, QHBoxLayout*> rowOf;
    for (const menupen::KeyName& key : menupen::keyboardKeys()) {
        QHBoxLayout*& row = rowOf[key.row];
        if (!row) {
            row = new QHBoxLayout;
            row->setSpacing(2);
            rows->addLayout(row);
        }
        auto* button = new QPushButton(QString::fromStdString(key.name), this);
        button->setObjectName(QStringLiteral("key%1").arg(key.code));
        button->setMinimumWidth(28);
        button->setFocusPolicy(Qt::TabFocus);
        row->addWidget(button);
        const int code = key.code;
        connect(button, &QPushButton::clicked, this, [this, code] {
            emit keyChosen(code, shift_->isChecked(), alt_->isChecked());
            shift_->setChecked(false);
            alt_->setChecked(false);
        });
    }
    for (auto& [row, layout] : rowOf) layout->addStretch();
    auto* modifiers = new QHBoxLayout;
    shift_ = new QPushButton(QStringLiteral("Shift"), this);
    alt_ = new QPushButton(QStringLiteral("Alt"), this);
    for (QPushButton* b : {shift_, alt_}) {
        b->setCheckable(true);
        b->setToolTip(QStringLiteral("押してから次のキーを選ぶと、そのキーを %1 と一緒に送ります").arg(b->text()));
        modifiers->addWidget(b);
    }
    shift_->setObjectName(QStringLiteral("shift"));
    alt_->setObjectName(QStringLiteral("alt"));
    modifiers->addStretch();
    rows->addLayout(modifiers);
}
