// Just enough of a document for the page's scripts under Node's tests:
// elements holding elements and text, their text, classes and style, and
// a layout where every character is `width` pixels of the font's size
// wide (a ruler's width, a box's scroll height in lines).
'use strict';

class FakeNode {
  constructor(nodeType) {
    this.nodeType = nodeType;
    this.parent = null;
  }

  remove() {
    const siblings = this.parent.childNodes;
    siblings.splice(siblings.indexOf(this), 1);
    this.parent = null;
  }
}

class FakeText extends FakeNode {
  constructor(data) {
    super(3);
    this.data = data;
  }

  get textContent() {
    return this.data;
  }

  appendData(data) {
    this.data += data;
  }

  deleteData(offset, count) {
    this.data = this.data.slice(0, offset) + this.data.slice(offset + count);
  }
}

class FakeElement extends FakeNode {
  constructor(tagName, document) {
    super(1);
    this.tagName = tagName;
    this.document = document;
    this.childNodes = [];
    this.className = '';
    this.style = {cssText: ''};
    this.scrollTop = 0;
    this.listeners = {};
  }

  get classList() {
    return {contains: (name) => this.className.split(' ').includes(name)};
  }

  get children() {
    return this.childNodes.filter((node) => node.nodeType === 1);
  }

  get firstChild() {
    return this.childNodes[0] ?? null;
  }

  get lastChild() {
    return this.childNodes.at(-1) ?? null;
  }

  append(...nodes) {
    for (const given of nodes) {
      const node = typeof given === 'string' ? new FakeText(given) : given;
      if (node.parent) node.remove();
      node.parent = this;
      this.childNodes.push(node);
    }
  }

  get textContent() {
    return this.childNodes.map((node) => node.textContent).join('');
  }

  set textContent(text) {
    for (const node of this.childNodes) node.parent = null;
    this.childNodes = [];
    if (text !== '') this.append(text);
  }

  // A line's height for each line of text.
  get scrollHeight() {
    return this.textContent.split('\n').length * 20;
  }

  getBoundingClientRect() {
    const size = Number(/font-size: ([\d.]+)px/.exec(this.style.cssText)[1]);
    return {width: [...this.textContent].length * size * this.document.width};
  }

  addEventListener(type, listener) {
    (this.listeners[type] ??= []).push(listener);
  }

  dispatch(type, event = {}) {
    for (const listener of this.listeners[type] ?? []) listener(event);
  }
}

class FakeDocument {
  // width: a character's width, in pixels for each pixel of font size.
  constructor(width = 0.6) {
    this.width = width;
    this.head = this.createElement('head');
  }

  createElement(tagName) {
    return new FakeElement(tagName, this);
  }
}

module.exports = {FakeDocument};
