#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>

#include "app/app_fonts.h"
#include "app/main_form.h"

// orvane [PROJECT_ROOT]: an existing folder given on the command line goes into the root box.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvane"));
  orvane::app::ApplyJapaneseLook(&app);

  orvane::app::MainForm window;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1 && QFileInfo(args.at(1)).isDir()) {
    if (auto* root = window.findChild<QLineEdit*>(QStringLiteral("txtRoot"))) {
      root->setText(args.at(1));
      // As if typed and confirmed: a chosen project gets the one-line header.
      emit root->editingFinished();
    }
  }
  window.show();
  return QApplication::exec();
}
