// Leaks one QObject of ours on purpose, unless told to delete it: run by the leak check's test.
#include <QCoreApplication>
#include <QObject>

#include <cstring>

namespace {

// Named, so that a leak report points at this program's own frame.
QObject *makeAnObjectOfOurs()
{
    auto *object = new QObject;
    object->setObjectName(QStringLiteral("leaked on purpose"));
    return object;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QObject *object = makeAnObjectOfOurs();
    if (argc > 1 && std::strcmp(argv[1], "--tidy") == 0)
        delete object;
    return 0;
}
