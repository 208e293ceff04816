/* The player's words as the tests expect them, spelled out independently of
   the program's own texts (game/texts.h, console/texts.h, io/texts.h; the
   web page's WORDS_PAGE_ ones in web/page/texts.js and index.html): an
   expectation must never be derived from the code it checks. A change of
   wording is made there and here.

   Plain C, so that the benchmarks' floor program can use it too, and one
   #define to a line, each a single string literal whose only escapes are
   \n, \" and \\: the tests in other languages read this file, taking each
   literal as a JSON string (tests/words.py, web/tests/words.mjs).
   {pile}, {count}, {min}, {max}, {take} and {number} stand for numbers,
   {reason} and {program} for words. */

#ifndef TORMAL_TESTS_WORDS_H_
#define TORMAL_TESTS_WORDS_H_

/* clang-format off */
#define WORDS_TITLE "=== ИГРА: ТОРМАЛЬ ==="
#define WORDS_RULES "Правила:\n- Есть две кучки камней.\n- За ход можно:\n  а) взять любое количество (≥1) из ОДНОЙ кучки, ИЛИ\n  б) взять ОДИНАКОВОЕ количество (≥1) из ОБЕИХ кучек.\n- Побеждает тот, кто заберёт ПОСЛЕДНИЙ камешек.\n- Игрок ходит первым.\n"
#define WORDS_PILE_LINE "Кучка {pile}: {count} камешков"
#define WORDS_HOW_MANY_PILES "Из скольких кучек будете брать? (1 или 2): "
#define WORDS_WHICH_PILE "Выберите кучку (1 или 2): "
#define WORDS_PILE_IS_EMPTY "Кучка {pile} пуста! Вы не можете из неё брать."
#define WORDS_BOTH_PILES_NEEDED "Обе кучки должны быть непустыми для взятия из двух!"
#define WORDS_HOW_MANY_FROM_PILE "Сколько камешков взять из кучки {pile} (1–{max}): "
#define WORDS_HOW_MANY_FROM_BOTH "Сколько камешков взять из обеих кучек (1–{max}): "
#define WORDS_COMPUTER_TAKES_FROM_BOTH "Компьютер забирает по {take} камешков из обеих кучек."
#define WORDS_COMPUTER_TAKES_FROM_PILE "Компьютер забирает {take} камешков из кучки {pile}."
#define WORDS_COMPUTER_TAKES_ALL_OF_PILE "Компьютер забирает все {take} камешков из кучки {pile}."
#define WORDS_NOT_A_NUMBER "Пожалуйста, введите целое число."
#define WORDS_OUT_OF_RANGE "Введите число от {min} до {max}."
#define WORDS_VICTORY "🎉 ПОБЕДА! Вы взяли последний камешек!"
#define WORDS_DEFEAT "💀 ПРОИГРЫШ! Компьютер взял последний камешек."
#define WORDS_PLAY_AGAIN "Хотите сыграть ещё раз? (1 — да, 2 — нет): "
#define WORDS_FAREWELL "Спасибо за игру!"
#define WORDS_INTERRUPTED "Игра прервана."
#define WORDS_CLOSE_WINDOW "Нажмите Enter, чтобы закрыть окно."
#define WORDS_WRITE_FAILED "tormal: ошибка записи в стандартный вывод: {reason}\n"
#define WORDS_NO_SPACE "на устройстве не осталось места"
#define WORDS_READER_GONE "читающая сторона закрыла канал"
#define WORDS_IO_ERROR "ошибка ввода-вывода"
#define WORDS_BAD_HANDLE "недействительный дескриптор"
#define WORDS_LAUNCHER_USAGE "Использование: tormal-window ИГРА [АРГУМЕНТ…]\n"
#define WORDS_LAUNCHER_CANNOT_START "tormal-window: не удалось запустить «{program}»: {reason}\n"
#define WORDS_NO_SUCH_PROGRAM "такой программы нет"
#define WORDS_NO_RIGHT_TO_START "нет права её запускать"
#define WORDS_NOT_A_PROGRAM_HERE "это не программа для этой системы"
#define WORDS_NAME_TOO_LONG "слишком длинное имя"
#define WORDS_TOO_MANY_LINKS "в пути слишком много символических ссылок"
#define WORDS_NOT_A_FOLDER "часть пути не каталог"
#define WORDS_PROGRAM_BEING_WRITTEN "файл программы открыт на запись"
#define WORDS_TOO_MANY_ARGUMENTS "слишком длинный список аргументов"
#define WORDS_OUT_OF_MEMORY "не хватает памяти"
#define WORDS_SYSTEM_ERROR "системная ошибка {number}"
#define WORDS_PAGE_GAME_OVER "Игра окончена. Чтобы начать новую, нажмите Enter или кнопку «Новая игра»."
#define WORDS_PAGE_OPENED_AS_FILE "Не удалось запустить игру. Страницу нужно открывать с веб-сервера, а не как файл."
#define WORDS_PAGE_CANNOT_START "Не удалось запустить игру: {reason}"
#define WORDS_PAGE_NOT_LOADED "{program} не загрузился"
#define WORDS_PAGE_ANSWER_LABEL "Ваш ответ"
/* clang-format on */

#endif /* TORMAL_TESTS_WORDS_H_ */
