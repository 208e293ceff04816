// The texts that are made with numbers or names in them.

#include "game/texts.h"

#include <cerrno>

namespace tormal::texts {
namespace {

std::string pile_name(int pile_num) {
  return "кучки " + std::to_string(pile_num);
}

// "(1–n): " with an en dash.
std::string count_range(int max_take) {
  return " (1–" + std::to_string(max_take) + "): ";
}

// What posix_spawn and execve can fail with.
std::string start_failure_reason(int error) {
  switch (error) {
    case ENOENT:
      return "такой программы нет";
    case EACCES:
      return "нет права её запускать";
    case ENOEXEC:
      return "это не программа для этой системы";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    case ELOOP:
      return "в пути слишком много символических ссылок";
    case ENOTDIR:
      return "часть пути не каталог";
    case ETXTBSY:
      return "файл программы открыт на запись";
    case E2BIG:
      return "слишком длинный список аргументов";
    case ENOMEM:
      return "не хватает памяти";
    default:
      return "системная ошибка " + std::to_string(error);
  }
}

}  // namespace

std::string pile_is_empty(int pile_num) {
  return "Кучка " + std::to_string(pile_num) +
         " пуста! Вы не можете из неё брать.";
}

std::string how_many_from_pile(int pile_num, int max_take) {
  return "Сколько камешков взять из " + pile_name(pile_num) +
         count_range(max_take);
}

std::string how_many_from_both(int max_take) {
  return "Сколько камешков взять из обеих кучек" + count_range(max_take);
}

std::string computer_takes_from_both(int take) {
  return "Компьютер забирает по " + std::to_string(take) +
         " камешков из обеих кучек.";
}

std::string computer_takes_from_pile(int pile_num, int take, bool all) {
  return std::string("Компьютер забирает ") + (all ? "все " : "") +
         std::to_string(take) + " камешков из " + pile_name(pile_num) + ".";
}

std::string write_failed(std::string_view reason) {
  return "tormal: ошибка записи в стандартный вывод: " + std::string(reason) +
         "\n";
}

std::string launcher_cannot_start(std::string_view program, int error) {
  return "tormal-window: не удалось запустить «" + std::string(program) +
         "»: " + start_failure_reason(error) + "\n";
}

}  // namespace tormal::texts
