// What the page says once the program has ended: a notice with a way to start it again,
// and the program's error box, the page's own message box.
function showEndNotice() {
  var notice = element('div', 'notice');
  notice.id = 'ended';
  notice.appendChild(element('p', null,
    'DulvoKidney has ended. To start it again, reload this page (F5), or press the button below.'));
  var again = element('button', null, 'Start DulvoKidney again');
  again.type = 'button';
  again.addEventListener('click', function () { location.reload(); });
  notice.appendChild(again);
  document.body.appendChild(notice);
}

// Once dismissed, the page says that the program ended.
function showErrorBox(title, message) {
  var box = element('div', 'message-box');
  box.id = 'error-box';
  box.setAttribute('role', 'alertdialog');
  box.setAttribute('aria-label', title);
  box.appendChild(element('div', 'title-bar', title));
  box.appendChild(element('div', 'message', message));
  var buttons = element('div', 'buttons');
  var ok = element('button', null, 'OK');
  ok.type = 'button';
  ok.addEventListener('click', function () {
    box.remove();
    showEndNotice();
  });
  buttons.appendChild(ok);
  box.appendChild(buttons);
  document.body.appendChild(box);
  ok.focus();
}
